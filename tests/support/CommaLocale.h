#pragma once

// Switches the C library to a locale that writes decimals with a comma, for
// the life of the object. When the machine has none installed, one is
// compiled from the system's locale sources into the test's own temporary
// folder.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class CommaLocale {
public:
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        if (TryInstalled()) return;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "comma-locale";
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() +
                                    "' >/dev/null 2>&1";
        std::filesystem::create_directories(folder);
        if (std::filesystem::exists("/usr/share/i18n/locales/de_DE") && std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder.c_str(), 1);
            TryInstalled();
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // The locale in use; null when there is none to be had.
    const char* name() const { return name_; }

private:
    bool TryInstalled() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                name_ = name;
                return true;
            }
        }
        return false;
    }

    std::string previous_;
    const char* name_ = nullptr;
};

}  // namespace testsupport
