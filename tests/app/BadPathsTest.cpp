// Paths on the command line that cannot be used: one line naming the option or
// folder and the problem, and nothing created or changed before the run stops.
#include <algorithm>
#include <iterator>

#include "tests/app/ExecutableFixture.h"

namespace {

namespace fs = std::filesystem;

using BadPaths = Executable;

struct BadPath {
    // "FILE" stands for a regular file, "DATA" for a data folder that holds a
    // save, "FRESH" for a path that does not exist.
    std::string args;
    // In these cases 1 means the data folder cannot be used and 2 means another option has a bad
    // value.
    int code;
    // A part of the error line, not the whole of it, so the system's own wording can be left out.
    std::string message;
};

std::string Expand(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched word is not expanded again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The files are set up once and shared by all cases, so damage done by one run shows in the checks
// after it.
TEST_F(BadPaths, StopTheRunBeforeAnythingIsWrittenAndSayWhatIsWrong) {
    const std::string file = Write("plain-file", "x");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.dat", std::ios::binary) << "the saved progress";
    const std::string fresh = (dir / "fresh").string();

    const BadPath cases[] = {
        {"--headless --data-dir FILE/sub", 1, "cannot use data folder 'FILE/sub': Not a directory"},
        {"--headless --data-dir /proc/railguard-none/data", 1, "cannot use data folder '/proc/railguard-none/data'"},
        {"--headless --data-dir /proc/self/fdinfo", 1, "/proc/self/fdinfo"},
        {"--headless --data-dir FRESH --assets FILE", 2, "--assets expects a folder, got 'FILE'"},
        {"--headless --data-dir DATA --run-report FRESH/report.json", 2,
         "cannot write --run-report 'FRESH/report.json': there is no folder FRESH"},
        {"--headless --data-dir DATA --run-report FILE/report.json", 2,
         "cannot write --run-report 'FILE/report.json': FILE is not a folder"},
        {"--headless --data-dir DATA --dump-state DATA", 2, "cannot write --dump-state 'DATA': it is a folder"},
        {"--headless --data-dir DATA --dump-state FILE/sub/dump.json", 2,
         "cannot write --dump-state 'FILE/sub/dump.json': there is no folder FILE/sub"},
        {"--headless --data-dir DATA --autoplay --record-script FRESH/run.jsonl", 2,
         "cannot write --record-script 'FRESH/run.jsonl': there is no folder FRESH"},
        {"--data-dir DATA --screenshot FRESH/shot.png", 2,
         "cannot write --screenshot 'FRESH/shot.png': there is no folder FRESH"},
    };
    for (const BadPath& c : cases) {
        const auto expand = [&](const std::string& text) {
            // With FRESH at /tmp/x/fresh, "FRESH/report.json" becomes "/tmp/x/fresh/report.json",
            // in the arguments and in the expected message alike.
            return Expand(Expand(Expand(text, "FILE", file), "DATA", data.string()), "FRESH", fresh);
        };
        const std::string args = expand(c.args);
        SCOPED_TRACE(args);
        const Result r = Run("--frames 1 " + args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // One newline in all: a second message or a usage text after the error would fail here.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("railguard: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(expand(c.message)), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(data / "settings.dat"), "the saved progress");
        // The run's captured output lies beside this folder, not in it, so a lock, report or dump
        // left here would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "only the save is there";
        // This also fixes an order: with FRESH as data folder and a bad --assets, the assets must
        // be refused before the data folder is made.
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_EQ(ReadFile(file), "x");
    }
}

}  // namespace
