#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/Backend.h"
#include "app/Options.h"

namespace railguard {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,
    kExitUsage = 2,
    kExitContent = 3,
};

// The data folder: --data-dir, else $XDG_DATA_HOME/railguard, else
// ~/.local/share/railguard. Empty when none can be worked out.
std::filesystem::path ResolveDataDir(const Options& options);

// The content folder: --assets, else the first folder holding a project file
// among <exe dir>/assets, <exe dir>/../share/railguard/assets and the source
// tree's assets/. Empty when there is none.
std::filesystem::path FindContentRoot(const Options& options);

// Runs the executable with these arguments (without the program name) and
// returns its exit code. Messages go to `out` and `err`. Without a backend only
// headless runs work.
int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, const Backend& backend = {});

}  // namespace railguard
