#pragma once

#include <filesystem>
#include <ostream>

namespace railguard {

// Writes one chart per upgradeable stat of the content (player, train, each
// weapon) into `folder` as SVG files, and an index.html showing them all.
// Returns the program's exit code.
int PlotCurves(const std::filesystem::path& contentRoot, const std::filesystem::path& folder, std::ostream& out,
               std::ostream& err);

}  // namespace railguard
