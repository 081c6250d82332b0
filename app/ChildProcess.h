#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace railguard {

// Starts argv[0] with those arguments (never through a shell), its standard
// input from /dev/null and its output and errors into `log`, in a process
// group of its own, so Ctrl+C reaches only us and we end the child ourselves.
// Returns 0, with the reason in `why`, when it cannot start.
pid_t SpawnLogged(const std::vector<std::string>& argv, const std::filesystem::path& log, std::string& why);

// This executable, for starting copies of it.
std::filesystem::path ThisExecutable();

// The last `lines` lines of a text file.
std::string LastLines(const std::filesystem::path& file, std::size_t lines);

}  // namespace railguard
