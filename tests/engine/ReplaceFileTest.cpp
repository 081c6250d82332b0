/*
 * Runs a table of cases through ReplaceFile and checks three things after the call: the bytes the
 * target holds, that no file with the partial's suffix remains, and the returned message, where an
 * empty string means success. The folder is wiped and rebuilt for each row, so nothing left by one
 * can pass for the result of another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/ReplaceFile.h"
#include "tests/support/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Replacement {
    const char* what;
    std::optional<std::string> old;  // the file before; none: there is none
    std::optional<rlim_t> diskRoom;  // a file-size limit while writing
    std::string fresh;
    std::optional<std::string> after;
    std::string problem;  // part of the message; empty: it succeeds
};

TEST(ReplaceFile, TheTargetHoldsTheOldOrAllOfTheNewBytesAndNoPartialIsLeft) {
    const std::string big(4096, 'n');
    // The two full-disk rows write 4096 bytes under a limit of 100, so the write has to break off;
    // the target then keeps its 9 old bytes or stays absent. "File too large" is the system's text
    // for EFBIG.
    const Replacement cases[] = {
        {"a new file", std::nullopt, std::nullopt, "fresh", "fresh", ""},
        {"over an old one", "old bytes", std::nullopt, "new", "new", ""},
        {"a full disk keeps the old file", "old bytes", 100, big, "old bytes", "File too large"},
        {"a full disk makes no file", std::nullopt, 100, big, std::nullopt, "File too large"},
    };
    const fs::path folder = fs::temp_directory_path() / "railguard-replace-file";
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = folder / "save.json";
        if (c.old) std::ofstream(target, std::ios::binary) << *c.old;

        std::string problem;
        if (c.diskRoom) {
            // The limit ends with this block, before the checks run and before the next row writes
            // its old file.
            const testsupport::FileSizeLimit full(*c.diskRoom);
            problem = engine::ReplaceFile(target, c.fresh, ".saving");
        } else {
            problem = engine::ReplaceFile(target, c.fresh, ".saving");
        }
        EXPECT_EQ(Contents(target), c.after);
        EXPECT_FALSE(fs::exists(folder / "save.json.saving"));
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find((folder / "save.json.saving").string()), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
