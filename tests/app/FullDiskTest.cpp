// The game on a full disk: a run under a file-size limit says which writes
// failed, does not crash, and leaves the progress saved before it readable.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/ExecutableFixture.h"

namespace {

namespace fs = std::filesystem;

class FullDisk : public Executable {
protected:
    // Runs the game with writes past `bytes` into any file failing. Its messages
    // come through a pipe, which the limit does not touch.
    static Result RunWithFileSizeLimit(const std::vector<std::string>& args, rlim_t bytes) {
        std::vector<char*> argv{const_cast<char*>(RAILGUARD_EXE)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return {};
        const pid_t game = ::fork();
        if (game == 0) {
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const int nothing = ::open("/dev/null", O_WRONLY);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(pipeEnds[1], STDERR_FILENO);
            ::close(pipeEnds[0]);
            ::execv(RAILGUARD_EXE, argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        Result r;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) r.err.append(buffer, std::size_t(n));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(game, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

const std::string kStoreProgress = R"({"expect": {"gameState": "Idle"}})"
                                   "\n"
                                   R"({"call": "Resources.Set", "args": ["Coins", 500]})"
                                   "\n"
                                   R"({"call": "GameManager.LevelCompleted"})"
                                   "\n"
                                   R"({"expect": {"store/CurrentGameLevel": 2}})"
                                   "\n";

// Earns more, and something new, and completes another level: the settings
// grow, so neither a change nor the whole store written anew fits.
const std::string kChangeProgress = R"({"expect": {"gameState": "Idle", "resources/Coins": 500}})"
                                    "\n"
                                    R"({"call": "Resources.Set", "args": ["Coins", 123456]})"
                                    "\n"
                                    R"({"call": "Resources.Set", "args": ["Gems", 77]})"
                                    "\n"
                                    R"({"call": "GameManager.LevelCompleted"})"
                                    "\n"
                                    R"({"frames": 5})"
                                    "\n";

struct Limit {
    const char* what;
    rlim_t bytesBelowTheSave;  // how far below the size of the settings file the limit lies
    bool withReport;
    std::vector<std::string> messages;
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST_F(FullDisk, APreviousSaveSurvivesARunThatCannotWriteAndTheRunSaysSo) {
    const std::string report = (dir / "report.json").string();
    const Limit cases[] = {
        // The store cannot even rewrite its file at the start: the run stops.
        {"no room for the settings", 20, true, {"cannot write the saved settings in " + Data() + "/settings.dat"}},
        // Room for the settings as they are, none for a change or a report line.
        {"no room for a change", 0, true,
         {"cannot save the settings to " + Data() + "/settings.dat", "cannot write the run report to '" + report + "'",
          "the latest changes were not saved"}},
        // Nothing else fails: the store alone makes the run end as failed.
        {"no room for a change, no report", 0, false,
         {"cannot save the settings to " + Data() + "/settings.dat", "the latest changes were not saved"}},
    };
    ASSERT_EQ(Play(kStoreProgress).code, 0);
    const fs::path saved = dir / "saved";
    fs::rename(Data(), saved);
    for (const Limit& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        fs::copy(saved, Data());
        const std::string reports = ReadFile(dir / "data" / "analytics.jsonl");
        Write("report.json", "{\"an earlier\": \"report\"}\n");
        const rlim_t limit = fs::file_size(dir / "data" / "settings.dat") - c.bytesBelowTheSave;

        std::vector<std::string> args = {"--headless", "--data-dir", Data(), "--script",
                                         Write("change.jsonl", kChangeProgress)};
        if (c.withReport) args.insert(args.end(), {"--run-report", report});
        const Result full = RunWithFileSizeLimit(args, limit);
        EXPECT_EQ(full.code, 1) << "it ends by itself, neither crashed nor killed\n" << full.err;
        EXPECT_LE(Occurrences(full.err, "[error] cannot save the settings to"), 1u) << "said once, not at every retry\n"
                                                                           << full.err;
        for (const std::string& message : c.messages) {
            EXPECT_NE(full.err.find(message), std::string::npos) << message << "\n" << full.err;
        }
        EXPECT_NE(full.err.find("File too large"), std::string::npos) << full.err;
        EXPECT_EQ(full.err.find("AddressSanitizer"), std::string::npos) << full.err;

        // The earlier report and the earlier analytics lines are whole; nothing half written is left.
        EXPECT_EQ(ReadFile(report), "{\"an earlier\": \"report\"}\n");
        EXPECT_EQ(ReadFile(dir / "data" / "analytics.jsonl").substr(0, reports.size()), reports);
        EXPECT_FALSE(fs::exists(report + ".partial"));
        for (const fs::directory_entry& entry : fs::directory_iterator(dir / "data")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "settings.dat" || name == "settings.lock" || name == "analytics.jsonl") << name;
        }

        // A normal run finds the progress stored before: readable, with nothing moved aside.
        const Result after =
            Play(R"({"expect": {"gameState": "Idle", "resources/Coins": 500, "store/CurrentGameLevel": 2}})"
                 "\n");
        EXPECT_EQ(after.code, 0) << after.err;
        EXPECT_TRUE(after.err.empty()) << after.err;
    }
}

}  // namespace
