#pragma once

// Folders the fuzz targets work in: a scratch content folder that sees the
// game's own content, and a data folder, both made once per process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/runtime/Engine.h"

namespace fuzz {

// A folder of this process's own under the temporary folder, gone at exit.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

// Links in `to` to everything in `from`, but for the folder named `own`, which
// is made afresh and filled the same way.
inline void LinkEverything(const std::filesystem::path& from, const std::filesystem::path& to, const char* own) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path name = entry.path().filename();
        if (entry.is_directory() && name == own) {
            LinkEverything(entry.path(), to / name, "");
        } else if (entry.is_directory()) {
            fs::create_directory_symlink(entry.path(), to / name);
        } else {
            fs::create_symlink(entry.path(), to / name);
        }
    }
}

// A scratch content folder that sees the game's whole content and has one
// folder of its own for the input: data/fuzz (data assets must live in data/).
inline const std::filesystem::path& ContentFolder() {
    static const ScratchFolder root("railguard-fuzz-content");
    [[maybe_unused]] static const bool filled = [] {
        LinkEverything(RAILGUARD_SOURCE_ASSETS, root.path, "data");
        std::filesystem::create_directories(root.path / "data" / "fuzz");
        return true;
    }();
    return root.path;
}

// Where each input is written, as a path inside the content folder.
inline constexpr const char* kInputFile = "data/fuzz/Input.json";

// An empty data folder of this process's own.
inline const std::filesystem::path& DataFolder() {
    static const ScratchFolder folder("railguard-fuzz-data");
    return folder.path;
}

// An engine on the scratch content folder, with a data folder when asked.
inline engine::EngineOptions OnContent(bool withData = false) {
    engine::EngineOptions options;
    options.assetsRoot = ContentFolder();
    if (withData) options.dataDir = DataFolder();
    return options;
}

inline void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
