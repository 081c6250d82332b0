/*
 * Writes a text to a path and tells beforehand whether a path could take one. Both functions
 * answer with an empty string when all is well and a short reason otherwise.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/ReplaceFile.h"

namespace railguard {

namespace fs = std::filesystem;

std::string WriteOutputFile(const fs::path& file, std::string_view text) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a plain file fails the test below and is
    // written through.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) {
        return engine::ReplaceFile(file, text, ".partial");
    }
    // Cleared so that a value found after a failure comes from this attempt.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), std::streamsize(text.size())).flush();
    if (!out) return errno ? std::strerror(errno) : "write failed";
    return {};
}

std::string OutputFileProblem(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "it is a folder";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) return "there is no folder " + folder.string();
    if (!fs::is_directory(status)) return folder.string() + " is not a folder";
    return {};
}

}  // namespace railguard
