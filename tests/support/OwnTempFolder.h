#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// Points the temporary folder of this test process at a folder of its own, so
// that two runs of the suite at once (two checkouts, two build trees) never
// share the fixed folder names the tests use. It goes when the process ends.
class OwnTempFolder {
public:
    OwnTempFolder() {
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
        folder_ = base / ("railguard-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_, ignored);
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~OwnTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace testsupport
