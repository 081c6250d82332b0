/*
 * Makes a new, uniquely named folder under the system's temp folder; removing it is left to the
 * caller.
 */
#include "app/TempFolder.h"

#include <cstdlib>
#include <system_error>

namespace railguard {

std::filesystem::path MakeTempFolder(std::string_view prefix, std::string& why) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "no temp folder: " + ec.message();
        return {};
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) {
        why = "cannot make a temp folder in '" + base.string() + "'";
        return {};
    }
    return pattern;
}

}  // namespace railguard
