// Saved progress against the process being killed outright.
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "tests/app/ExecutableFixture.h"

namespace {

using Killed = Executable;

TEST_F(Killed, AKillRightAfterALevelIsCompletedKeepsTheLevel) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/CompleteLevelThenWait.jsonl";
    const std::string data = Data();
    // Forked directly rather than through Run, so that the process id belongs to the game itself
    // and not to a shell around it.
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::execl(RAILGUARD_EXE, RAILGUARD_EXE, "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The report of the completed level is written right after the level is counted.
    const auto reports = dir / "data" / "analytics.jsonl";
    // Waits at most about 30 seconds, 3000 turns of 10 ms, and ends early once the report appears.
    for (int i = 0; i < 3000 && ReadFile(reports).find("level_completed") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(game, SIGKILL);
    // The child is collected before the assertions, so a failing one leaves no process behind.
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_NE(ReadFile(reports).find("level_completed"), std::string::npos) << "the level was never completed";
    // A game that had already ended by itself would have had time to save normally and would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";

    // Play uses the same data folder, so level 2 can only come from what the killed run stored.
    const Result next = Play(R"({"expect": {"store/CurrentGameLevel": 2, "level/levelType": "Level2"}})"
                             "\n");
    EXPECT_EQ(next.code, 0) << next.err;
}

}  // namespace
