/*
 * Tests that saved progress survives the game being killed at a random moment. Each job thread
 * owns a folder and runs the game there again and again as a child process, with a script of
 * saving steps. After each run it compares the steps the log reports as saved with what a copy of
 * the store holds, and what was found becomes the starting point of the next trial. The threads
 * share one tally; a failure stops further trials and keeps the folders for inspection.
 */
#include "app/trials/KillTrials.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "app/ChildProcess.h"
#include "app/OutputFile.h"
#include "app/Runner.h"
#include "app/TempFolder.h"
#include "app/trials/TrialPlan.h"
#include "engine/core/RegularFile.h"
#include "engine/runtime/SettingsStore.h"

namespace railguard {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Steps in each run's script; reaching this number also tells a kill on the way out from one
// between steps.
constexpr int kSteps = 150;

// Where the kills landed, and what went wrong.
struct Tally {
    std::uint64_t done = 0;
    std::uint64_t killedAtStart = 0;   // before the first step was reported
    std::uint64_t killedInSteps = 0;
    std::uint64_t killedAfterSteps = 0;  // on the way out
    std::uint64_t finished = 0;        // the run ended before its kill came
    // Adds up the steps reported by each counted trial, including runs that ended by themselves.
    std::uint64_t stepsChecked = 0;
    std::vector<std::string> failures;
};

// One thread's share of the trials and its folder. The data folder lives on from trial to trial,
// while the script is written anew for each.
struct Job {
    int index = 0;
    std::uint64_t trials = 0;
    fs::path folder;
    fs::path data() const { return folder / "data"; }
    fs::path log() const { return folder / "trial.log"; }
    fs::path script() const { return folder / "trial.jsonl"; }
    fs::path copy() const { return folder / "check"; }
};

// The game's output; what a killed run left of it.
std::string ReadLog(const fs::path& file) {
    // The reason is dropped: a log that cannot be read counts as empty output.
    std::string why;
    return engine::ReadRegularFile(file, why).value_or(std::string());
}

// What the next start will find, read from a copy so the check itself
// repairs nothing. Empty progress and a reason when the store is damaged.
TrialProgress CheckStore(const Job& job, std::string& problem) {
    static std::mutex opening;  // the store logs what it finds; one at a time
    std::error_code ec;
    // Looks for files set aside in the real folder first, since the copy below takes only the
    // settings file and would not show them.
    for (const auto& entry : fs::directory_iterator(job.data(), ec)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            problem = "the store was damaged: " + entry.path().filename().string() + " was set aside";
            return {};
        }
    }
    fs::remove_all(job.copy(), ec);
    fs::create_directories(job.copy(), ec);
    const fs::path file = job.data() / engine::SettingsStore::kFileName;
    // No file yet is allowed, as after a kill early in the first trials; the check then opens an
    // empty folder.
    if (fs::exists(file) && !fs::copy_file(file, job.copy() / engine::SettingsStore::kFileName, ec)) {
        problem = "cannot copy " + file.string() + ": " + ec.message();
        return {};
    }
    // Held until the function returns, so reading the progress and closing the store are covered
    // as well.
    const std::lock_guard lock(opening);
    const engine::SettingsStore store(job.copy());
    if (!store.openError().empty() || !store.movedAside().empty()) {
        problem = "the store cannot be read as it is: " +
                  (store.openError().empty() ? "it was damaged" : store.openError());
        return {};
    }
    return ReadProgress(store);
}

std::vector<std::string> GameCommand(const Options& options, const Job& job, std::uint64_t seed) {
    // The game under test is this same executable, started headless on the job's own data folder.
    std::vector<std::string> argv = {ThisExecutable().string(), "--headless",        "--seed", std::to_string(seed),
                                     "--data-dir",              job.data().string(), "--script", job.script().string()};
    if (options.assets) {
        argv.push_back("--assets");
        argv.push_back(options.assets->string());
    }
    return argv;
}

struct Ended {
    bool killed = false;
    int exitCode = 0;
    std::string problem;
};

// Runs one game on the job's folder, killing it after `delay` unless it ends first.
Ended RunGame(const Options& options, const Job& job, std::uint64_t seed, std::optional<Clock::duration> delay) {
    std::string why;
    const pid_t pid = SpawnLogged(GameCommand(options, job, seed), job.log(), why);
    // A process id of 0 means the game was never started, so there is nothing to kill or wait for.
    if (pid == 0) return {false, 0, why};
    if (delay) {
        // Sleeps the full delay even if the game ends sooner. An ended child keeps its process id
        // until waitpid collects it, so the kill cannot hit another process, and the status still
        // shows the normal exit.
        std::this_thread::sleep_for(*delay);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    // A signal may interrupt the wait without the child having ended, so only other errors give
    // up.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return {false, 0, "the game was lost"};
    }
    if (WIFSIGNALED(status)) {
        // SIGKILL counts as this trial's own kill only if one was planned; in the timing run it is
        // a failure like any other signal.
        if (WTERMSIG(status) == SIGKILL && delay) return {true, 0, {}};
        return {false, 0, std::string("the game died of ") + strsignal(WTERMSIG(status))};
    }
    return {false, WEXITSTATUS(status), {}};
}

// A trial's lines in the log that say the store had trouble.
std::string StoreComplaints(const std::string& output) {
    std::string found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("saved settings") != std::string::npos) found += "  " + line + "\n";
    }
    return found;
}

// Shared by all job threads: the tally and the output stream are used under mutex_, and stopped_
// is atomic so that the loops can read it without the lock.
class Trials {
public:
    Trials(const Options& options, std::uint64_t total, std::ostream& out) : options_(options), total_(total), out_(out) {}

    void RunJob(Job job) {
        std::error_code ec;
        fs::create_directories(job.data(), ec);
        // Gives each job its own repeatable sequence of kill times: with seed 1, job 2 starts from
        // 1000005.
        std::mt19937_64 random(options_.seed.value_or(1) * 1000003u + static_cast<std::uint64_t>(job.index));
        TrialProgress progress;  // a fresh folder

        // One whole run first, to learn how long a run lasts here; the kills
        // fall anywhere in that time but its last twentieth, where a run that
        // went a little faster may have ended.
        const Clock::time_point start = Clock::now();
        if (!Trial(job, 0, progress, std::nullopt)) return;
        const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        // A first run of 2 seconds gives kill times from 0 to 1.9 seconds, in microseconds.
        std::uniform_int_distribution<std::int64_t> instant(0, whole.count() * 19 / 20);
        // A failure in another job is noticed here, between trials; a trial under way is still
        // finished.
        for (std::uint64_t t = 1; t <= job.trials && !stopped_; ++t) {
            if (!Trial(job, t, progress, std::chrono::microseconds(instant(random)))) return;
        }
    }

    const Tally& tally() const { return tally_; }

private:
    // Plans the steps from the progress the store holds now, runs the game, then checks from the
    // outside in: how the process ended, what it logged, what it saved. Returns false once a
    // failure has been recorded, which ends the job.
    bool Trial(const Job& job, std::uint64_t number, TrialProgress& progress, std::optional<Clock::duration> delay) {
        const TrialPlan plan(progress, kSteps);
        if (std::string why = WriteOutputFile(job.script(), plan.Script()); !why.empty()) {
            return Fail(job, number, "cannot write the script " + job.script().string() + ": " + why);
        }
        const Ended ended = RunGame(options_, job, number, delay);
        const std::string output = ReadLog(job.log());
        if (!ended.problem.empty()) return Fail(job, number, ended.problem + "\n" + LastLines(job.log(), 8));
        if (!ended.killed && ended.exitCode != 0) {
            return Fail(job, number, "the game exited with code " + std::to_string(ended.exitCode) + ":\n" +
                                         LastLines(job.log(), 8));
        }
        if (const std::string complaints = StoreComplaints(output); !complaints.empty()) {
            return Fail(job, number, "the game complained about its store:\n" + complaints);
        }
        const int acked = LastEchoedStep(output);
        std::string problem;
        const TrialProgress found = CheckStore(job, problem);
        if (!problem.empty()) return Fail(job, number, problem);
        // A kill can fall after a step was saved but before it was reported, so a killed run may
        // also show the step under way. A finished run gets no such leeway.
        if (!plan.Allows(acked, found, !ended.killed)) {
            return Fail(job, number,
                        (ended.killed ? "killed after step " + std::to_string(acked) + " had been reported saved"
                                      : std::string("the run finished")) +
                            ": the store holds " + found.Describe() + ", expected " + plan.AfterStep(acked).Describe() +
                            (ended.killed ? " or the progress of the step under way" : ""));
        }
        // The next plan must start from what was really found, which after a kill may be one step
        // past the last reported.
        progress = found;
        if (number == 0) return true;  // the timing run is not a trial
        Count(ended, acked);
        return true;
    }

    // Sorts a passed trial into exactly one of four groups, so they add up to done. With 150
    // steps, a kill after 0 reported steps is at the start, after 1 to 149 between steps, after
    // 150 on the way out.
    void Count(const Ended& ended, int acked) {
        const std::lock_guard lock(mutex_);
        ++tally_.done;
        tally_.stepsChecked += static_cast<std::uint64_t>(acked);
        if (!ended.killed) ++tally_.finished;
        else if (acked == 0) ++tally_.killedAtStart;
        else if (acked < kSteps) ++tally_.killedInSteps;
        else ++tally_.killedAfterSteps;
        // Reports about each tenth: of 25 trials every second one and the last. Below 10 trials
        // the step is held at 1, which also avoids a division by zero.
        if (tally_.done % std::max<std::uint64_t>(1, total_ / 10) == 0 || tally_.done == total_) {
            out_ << "kill trials: " << tally_.done << " of " << total_ << " done, nothing lost so far" << std::endl;
        }
    }

    // Returns false so that a check can record its failure and leave Trial in one statement.
    bool Fail(const Job& job, std::uint64_t number, const std::string& what) {
        const std::lock_guard lock(mutex_);
        tally_.failures.push_back("trial " + std::to_string(number) + " in " + job.folder.string() + ": " + what);
        stopped_ = true;
        return false;
    }

    const Options& options_;
    std::uint64_t total_;
    std::ostream& out_;
    std::mutex mutex_;
    std::atomic<bool> stopped_ = false;
    Tally tally_;
};

}  // namespace

int RunKillTrials(const Options& options, std::ostream& out, std::ostream& err) {
    // The option must be set and at least 1: the clamp below needs an upper bound no smaller than
    // its lower one.
    const std::uint64_t total = *options.killTrials;
    const std::uint64_t jobs = std::clamp<std::uint64_t>(
        options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency())), 1, total);
    std::string why;
    const fs::path temp = MakeTempFolder("railguard-kill-trials", why);
    if (temp.empty()) {
        err << "railguard: --kill-trials cannot make its folder: " << why << "\n";
        return kExitFailure;
    }

    const Clock::time_point start = Clock::now();
    Trials trials(options, total, out);
    std::vector<std::thread> threads;
    for (std::uint64_t j = 0; j < jobs; ++j) {
        // The first jobs take the remainder: 10 trials on 4 jobs become 3, 3, 2 and 2.
        Job job{static_cast<int>(j), total / jobs + (j < total % jobs ? 1 : 0), temp / ("job-" + std::to_string(j))};
        // The job is copied because it goes out of scope with this pass of the loop, while trials
        // outlives the threads.
        threads.emplace_back([&trials, job] { trials.RunJob(job); });
    }
    // The tally is read without its lock below, which is only right once all threads have ended.
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    const Tally& tally = trials.tally();
    if (!tally.failures.empty()) {
        for (const std::string& failure : tally.failures) err << "railguard: kill trials: " << failure << "\n";
        err << "railguard: the trials' folders are kept in " << temp.string() << "\n";
        return kExitFailure;
    }
    // Failing to remove the folder does not change the result.
    std::error_code ec;
    fs::remove_all(temp, ec);
    out << tally.done << " kill trials on " << jobs << " folders in " << static_cast<int>(seconds + 0.5)
        << " s: nothing lost, the store was readable every time\n"
        << "  killed while starting, before the first step was saved: " << tally.killedAtStart << "\n"
        << "  killed between the steps' saves: " << tally.killedInSteps << "\n"
        << "  killed after the last step, on the way out: " << tally.killedAfterSteps << "\n"
        << "  ended before the kill came: " << tally.finished << "\n"
        << "  steps reported saved and found: " << tally.stepsChecked << " (" << kSteps
        << " a run, each: coins set, the sound switched, a level completed, every fourth the progress wiped)\n";
    return kExitOk;
}

}  // namespace railguard
