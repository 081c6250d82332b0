#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace railguard {

// Makes a fresh folder `<prefix>-XXXXXX` in the system's temp folder, only
// this process's; empty with `why` when it cannot.
std::filesystem::path MakeTempFolder(std::string_view prefix, std::string& why);

}  // namespace railguard
