/*
 * Runs the balance worker pool and the command around it with shell scripts in place of the game,
 * so that crashes, bad reports and signals can be produced at will. FakeWorker builds the command
 * for a job, and its scripts note their start and end in a shared events file, from which the
 * tests read how many ran together and whether any was cut off. Temp folders are compared before
 * and after a call to see what was left behind. The last tests check the command line for the real
 * game and the messages for bad options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceRuns.h"
#include "app/balance/RunBalance.h"
#include "engine/scene/Reflect.h"
#include "tests/app/ExecutableFixture.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for the game: a shell script that checks its folder is fresh,
// notes when it starts and ends, and writes a report of its seed (won when
// the seed is odd). `misbehave` maps a seed to shell lines run instead of
// writing the report.
railguard::WorkerCommand FakeWorker(const fs::path& shared, const std::map<std::uint64_t, std::string>& misbehave = {},
                                    const char* pause = "0.1") {
    // The script leaves a file in its data folder, so a folder handed to a second worker would no
    // longer be empty and that worker would exit with code 7. Notes are appended, since several
    // workers write to the same file. The pause keeps a worker alive long enough to overlap with
    // others.
    std::string script =
        "seed=$1; report=$2; data=$3; shared=$4\n"
        "[ -d \"$data\" ] && [ -z \"$(ls -A \"$data\")\" ] || { echo 'data folder not fresh'; exit 7; }\n"
        "touch \"$data/save\"\n"
        "echo \"start $seed\" >> \"$shared/events\"\n"
        "sleep " +
        std::string(pause) +
        "\n"
        "echo \"end $seed\" >> \"$shared/events\"\n"
        "case $seed in\n";
    // Each entry becomes one branch of the shell's case. The end note is already written by then,
    // and the lines must exit themselves to keep the normal report from being written after them.
    for (const auto& [seed, lines] : misbehave) script += std::to_string(seed) + ") " + lines + " ;;\n";
    script +=
        "esac\n"
        "outcome=won; [ $((seed % 2)) -eq 0 ] && outcome=lost\n"
        "printf '{\"seed\":%s,\"bot\":\"good\",\"level\":1,\"outcome\":\"%s\",\"lostBy\":null,\"lostIn\":null,"
        "\"seconds\":%s,\"rooms\":[],\"timeline\":[],\"perks\":[],\"weapons\":[]}' \"$seed\" \"$outcome\" \"$seed\" "
        "> \"$report\"\n";
    // Captures by value, because the command is called after this function has returned and its
    // own variables are gone.
    return [script, shared](const railguard::WorkerJob& job) {
        // With sh -c the word after the script becomes $0, so "fake-worker" fills that place and
        // the seed arrives as $1.
        return std::vector<std::string>{"/bin/sh",
                                        "-c",
                                        script,
                                        "fake-worker",
                                        std::to_string(job.seed),
                                        job.report.string(),
                                        job.dataDir.string(),
                                        shared.string()};
    };
}

// The most workers that were going at once, from the start and end notes.
int MostAtOnce(const fs::path& events) {
    std::ifstream in(events);
    int going = 0, most = 0;
    for (std::string word, seed; in >> word >> seed;) {
        // A worker notes its end before it exits, so one that is started in its place adds its
        // note later and the two are not counted together.
        going += word == "start" ? 1 : -1;
        most = std::max(most, going);
    }
    return most;
}

// Looks in the system's temp folder, which other processes share. Callers therefore compare two
// listings instead of expecting none, and no other balance run may create a folder there between
// the two.
std::vector<fs::path> BalanceTempFolders() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        if (entry.path().filename().string().starts_with("railguard-balance-")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The balance temp folders that are there now and were not `before`.
std::vector<fs::path> NewBalanceTempFolders(const std::vector<fs::path>& before) {
    std::vector<fs::path> added;
    for (const fs::path& folder : BalanceTempFolders()) {
        if (std::find(before.begin(), before.end(), folder) == before.end()) added.push_back(folder);
    }
    return added;
}

using BalanceRuns = Executable;

// Five seeds for two workers, so places have to be filled again as runs end.
TEST_F(BalanceRuns, PoolRunsEverySeedOnceAndNoMoreWorkersThanJobs) {
    railguard::PoolSettings settings;
    settings.firstSeed = 1;
    settings.runs = 5;
    settings.jobs = 2;
    settings.tempDir = dir / "temp";
    fs::create_directories(settings.tempDir);
    settings.command = FakeWorker(dir);
    std::vector<std::size_t> progress;
    // Notes the length of the list at each call. The expected 1 to 5 means one call for each
    // finished run, with the results so far.
    settings.onRunDone = [&](const std::vector<railguard::WorkerResult>& done) { progress.push_back(done.size()); };

    const railguard::PoolResult pool = railguard::RunWorkerPool(settings);
    EXPECT_FALSE(pool.stopped);
    ASSERT_EQ(pool.results.size(), 5u);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        // The results come in seed order, whichever worker finished first, so seed 1 is at index
        // 0.
        const railguard::WorkerResult& r = pool.results[seed - 1];
        EXPECT_EQ(r.seed, seed);
        ASSERT_TRUE(r.report) << seed << ": " << r.problem << "\n" << r.logTail;
        EXPECT_EQ(r.report->seed, seed);
        EXPECT_DOUBLE_EQ(r.report->seconds, double(seed));
    }
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    // Exactly 2: more would break the limit, and 1 would mean the workers had run one after
    // another.
    EXPECT_EQ(MostAtOnce(dir / "events"), 2);
}

// Seed 1 is the only good run; the other five fail in different ways: an exit code, a file that is
// not JSON, a signal, JSON without its keys, and a readable report of another seed. The call
// returns 1, yet the report is still written from the good run.
TEST_F(BalanceRuns, FailedWorkersAreToldAndTheGoodRunsStillReported) {
    railguard::Options options;
    options.balance = 6;
    options.jobs = 2;
    options.balanceDir = dir / "report";
    const auto command = FakeWorker(
        dir,
        {
            {2, "echo 'boom on seed 2'; exit 1"},
            {3, "echo 'not json' > \"$report\"; exit 0"},
            {4, "kill -SEGV $$"},
            {5, "echo '{\"seed\":5}' > \"$report\"; exit 0"},
            {6,
             "printf '{\"seed\":99,\"bot\":\"good\",\"level\":1,\"outcome\":\"won\",\"lostBy\":null,\"lostIn\":null,"
             "\"seconds\":1,\"rooms\":[],\"timeline\":[],\"perks\":[],\"weapons\":[]}' > \"$report\"; exit 0"},
        });
    const auto before = BalanceTempFolders();
    std::ostringstream out, err;
    EXPECT_EQ(railguard::RunBalanceWith(options, command, out, err, false), 1);
    const std::string e = err.str();
    EXPECT_NE(e.find("seed 2 failed: the worker exited with code 1"), std::string::npos) << e;
    EXPECT_NE(e.find("boom on seed 2"), std::string::npos) << e;
    // An exit code of 0 is not enough: seed 3 ended normally, but its report could not be read.
    EXPECT_NE(e.find("seed 3 failed: the run report"), std::string::npos) << e;
    EXPECT_NE(e.find("run-3.json"), std::string::npos) << e;
    EXPECT_NE(e.find("seed 4 failed: the worker was ended by signal 11"), std::string::npos) << e;
    EXPECT_NE(e.find("run-5.json' is not readable: key 'bot' is missing"), std::string::npos) << e;
    EXPECT_NE(e.find("seed 6 failed: the run report"), std::string::npos) << e;
    // A complete report is refused too when its seed is not the one that was asked for, so a
    // mixed-up file cannot enter the figures.
    EXPECT_NE(e.find("is of seed 99, not 6"), std::string::npos) << e;
    EXPECT_EQ(out.str(),
              "railguard: 1 run of level 1 by the good bot: 1 won (100%), 0 lost; 5 runs failed; report in " +
                  (dir / "report" / "balance.html").string() + "\n");

    const engine::Json json = engine::Json::parse(ReadFile(dir / "report" / "balance.json"));
    EXPECT_EQ(json["runs"], 1);
    // Only runs with a usable report are listed as seeds; the rest appear under "failed".
    EXPECT_EQ(json["seeds"], engine::Json::array({1}));
    EXPECT_EQ(json["failed"].size(), 5u);
    EXPECT_NE(ReadFile(dir / "report" / "balance.html").find("5 failed"), std::string::npos);

    // The logs are kept for reading, where the message says.
    const auto kept = NewBalanceTempFolders(before);
    // Must hold before kept[0] is used below.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(e.find("their logs are kept in " + kept[0].string()), std::string::npos) << e;
    EXPECT_NE(ReadFile(kept[0] / "run-2.log").find("boom on seed 2"), std::string::npos);
    // The call leaves this folder in place after failures, so the test has to remove it.
    fs::remove_all(kept[0]);
}

TEST_F(BalanceRuns, GoodRunsWriteBothFilesAndLeaveNoTempFolder) {
    railguard::Options options;
    options.balance = 3;
    // The seeds are 10, 11 and 12. Only 11 is odd and so won, which makes 1 of 3, written as 33%.
    options.seed = 10;
    options.jobs = 3;
    // Neither folder exists yet, so the missing parent has to be created as well.
    options.balanceDir = dir / "new" / "report";
    const auto before = BalanceTempFolders();
    std::ostringstream out, err;
    ASSERT_EQ(railguard::RunBalanceWith(options, FakeWorker(dir), out, err, false), 0) << err.str();
    EXPECT_EQ(out.str(), "railguard: 3 runs of level 1 by the good bot: 1 won (33%), 2 lost; report in " +
                             (dir / "new" / "report" / "balance.html").string() + "\n");
    const engine::Json json = engine::Json::parse(ReadFile(dir / "new" / "report" / "balance.json"));
    EXPECT_EQ(json["seeds"], engine::Json::array({10, 11, 12}));
    EXPECT_EQ(json["outcomes"]["won"], 1);
    EXPECT_TRUE(fs::is_regular_file(dir / "new" / "report" / "balance.html"));
    // No half-written file may be left beside the finished report.
    EXPECT_FALSE(fs::exists(dir / "new" / "report" / "balance.json.part"));
    EXPECT_TRUE(NewBalanceTempFolders(before).empty());
    EXPECT_NE(err.str().find("3/3 runs"), std::string::npos) << err.str();
}

// The signals reach this very test process, whose default for them is to end, so the test also
// shows that they are caught while the pool runs. After each one the workers must be gone, with no
// report and no temp folder left.
TEST_F(BalanceRuns, CtrlCEndsTheWorkersAndWritesNothing) {
    // Ctrl+C, a termination request, a closed terminal.
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        railguard::Options options;
        options.balance = 6;
        options.jobs = 3;
        options.balanceDir = dir / signal;
        // The first worker counts the start notes, so those of the round before must be gone.
        fs::remove(dir / "events");
        // The first worker sends the signal to us; the others would take long.
        const auto command = FakeWorker(dir, {}, "30");
        const auto sending = [&](const railguard::WorkerJob& job) {
            auto argv = command(job);
            // Once the other two have started.
            if (job.seed == 1) {
                // Replaces the script and keeps its arguments, so $4 is still the shared folder.
                // This worker writes no start note, so a count of 2 means that both others are
                // running, which takes three jobs at once. $PPID is the process that started the
                // shell, here the test.
                argv[2] =
                    std::string("until [ \"$(grep -c start \"$4/events\" 2>/dev/null)\" = 2 ]; do sleep 0.02; done; ") +
                    "kill -" + signal + " $PPID";
            }
            return argv;
        };
        const auto before = BalanceTempFolders();
        std::ostringstream out, err;
        EXPECT_EQ(railguard::RunBalanceWith(options, sending, out, err, false), 1) << signal;
        EXPECT_NE(err.str().find("stopped after"), std::string::npos) << signal << ": " << err.str();
        EXPECT_NE(err.str().find("no report was written"), std::string::npos) << signal << ": " << err.str();
        EXPECT_FALSE(fs::exists(dir / signal / "balance.json")) << signal;
        EXPECT_FALSE(fs::exists(dir / signal / "balance.html")) << signal;
        EXPECT_TRUE(NewBalanceTempFolders(before).empty()) << signal;
        EXPECT_TRUE(out.str().empty()) << signal;
        // The long workers had started and were ended: none of them wrote its end note.
        const std::string events = ReadFile(dir / "events");
        EXPECT_NE(events.find("start"), std::string::npos) << signal;
        EXPECT_EQ(events.find("end"), std::string::npos) << signal;
    }
}

TEST_F(BalanceRuns, AnUnusableReportFolderStopsBeforeAnyRun) {
    // A folder cannot be made below a plain file, so the report path is sure to fail.
    const std::string file = Write("taken", "a file, not a folder");
    railguard::Options options;
    options.balance = 3;
    options.balanceDir = fs::path(file) / "report";
    int started = 0;
    // Counts how often a command is asked for. It must stay at 0, so that nobody waits for runs
    // whose report cannot be written.
    const auto counting = [&](const railguard::WorkerJob&) {
        ++started;
        return std::vector<std::string>{"/bin/true"};
    };
    const auto before = BalanceTempFolders();
    std::ostringstream out, err;
    EXPECT_EQ(railguard::RunBalanceWith(options, counting, out, err, false), 1);
    EXPECT_NE(err.str().find("cannot use the report folder '" + file + "/report'"), std::string::npos) << err.str();
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(NewBalanceTempFolders(before).empty());
}

// A missing program gives a result with a problem text for each seed and does not break off the
// pool. No onRunDone is set here, so the pool has to work without one.
TEST_F(BalanceRuns, AWorkerThatCannotStartIsAFailedRun) {
    railguard::PoolSettings settings;
    settings.runs = 2;
    settings.tempDir = dir;
    settings.command = [](const railguard::WorkerJob&) { return std::vector<std::string>{"/no/such/program"}; };
    const railguard::PoolResult pool = railguard::RunWorkerPool(settings);
    ASSERT_EQ(pool.results.size(), 2u);
    for (const auto& r : pool.results) {
        EXPECT_FALSE(r.report);
        EXPECT_FALSE(r.problem.empty());
    }
}

// Stands in a suite of its own, because GoogleTest does not let TEST and TEST_F share a suite
// name, and nothing here needs the fixture.
TEST(BalanceWorker, TheGameIsStartedAsAHeadlessBotRunOfOneLevel) {
    railguard::Options options;
    options.bot = "careless";
    options.level = 3;
    // The seed, the data folder, the report and the log, in this order. The first three appear
    // again in the expected arguments.
    const railguard::WorkerJob job{42, "/t/data-42", "/t/run-42.json", "/t/run-42.log"};
    const std::vector<std::string> argv = railguard::GameWorker(options)(job);
    ASSERT_FALSE(argv.empty());
    // The worker is the running program itself, found through Linux's /proc, so here it is the
    // test's own binary.
    EXPECT_EQ(argv[0], fs::read_symlink("/proc/self/exe").string());
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--autoplay", "--bot", "careless", "--level", "3",
                                              "--levels", "1", "--seed", "42", "--data-dir", "/t/data-42",
                                              "--run-report", "/t/run-42.json", "--frames", "144000"}));
    // The option is added at the end, and only when a folder is set: the exact list above has no
    // --assets.
    options.assets = "/content";
    const std::vector<std::string> withAssets = railguard::GameWorker(options)(job);
    EXPECT_EQ(std::vector<std::string>(withAssets.end() - 2, withAssets.end()),
              (std::vector<std::string>{"--assets", "/content"}));
}

struct BadBalanceLine {
    std::string args;
    // The expected exit code: 2 for options that are wrong in themselves, 1 for a report folder
    // that cannot be used.
    int code;
    std::string message;
};

// Goes through the real executable, unlike the tests above that call RunBalanceWith, so the
// parsing of options is covered too. The bounds are part of the messages, and a change to a limit
// has to be made here as well.
TEST_F(BalanceRuns, BadCommandLinesAreToldClearly) {
    const std::string file = Write("taken", "x");
    const std::vector<BadBalanceLine> cases = {
        {"--balance 0", 2, "--balance expects a number of runs from 1 to 100000, got '0'"},
        {"--balance 4 --jobs 0", 2, "--jobs expects a number of processes from 1 to 1024, got '0'"},
        {"--jobs 2", 2, "--jobs sets the worker processes of --balance"},
        {"--balance 4 --balance-dir " + file + "/report", 1, "cannot use the report folder '" + file + "/report'"},
    };
    for (const BadBalanceLine& c : cases) {
        const Result r = Run(c.args + " --data-dir " + Data());
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "balance.json")) << c.args;
    }
}

}  // namespace
