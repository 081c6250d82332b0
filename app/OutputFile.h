#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace railguard {

// Writes an output file of the run (report, state dump ...) whole: a plain file
// is replaced only once all of the new text is written, so a failed write
// leaves the previous file as it was. Devices, pipes and links are written in
// place. Empty on success, else the problem.
std::string WriteOutputFile(const std::filesystem::path& file, std::string_view text);

// Why the run could not write `file` at its end (its folder is missing or is a
// file, or it is a folder itself); empty when it looks writable. Nothing is created.
std::string OutputFileProblem(const std::filesystem::path& file);

}  // namespace railguard
