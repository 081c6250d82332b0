/*
 * Plays many seeds in parallel, each in a child process of its own, and gathers a result for each
 * run that ends. RunWorkerPool starts workers up to the job limit, polls them without blocking and
 * hands each ended one to CollectWorker, which turns exit status and report file into a report or
 * a problem. A stop request ends the loop, and workers still running are killed and reaped before
 * the pool returns.
 */
#include "app/balance/BalanceRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <thread>

#include "app/ChildProcess.h"

namespace railguard {

namespace {

constexpr std::uint64_t kWorkerFrameCap = 144000;  // 40 minutes of game time: a bot stuck that long has lost its way

struct RunningWorker {
    pid_t pid = 0;
    WorkerJob job;
};

// Seed 7 gives data-7, run-7.json and run-7.log, so workers with different seeds never write to
// the same path.
WorkerJob JobFor(const std::filesystem::path& temp, std::uint64_t seed) {
    const std::string k = std::to_string(seed);
    return {seed, temp / ("data-" + k), temp / ("run-" + k + ".json"), temp / ("run-" + k + ".log")};
}

WorkerResult CollectWorker(const WorkerJob& job, int status) {
    WorkerResult result;
    result.seed = job.seed;
    // How the worker ended is settled first, as WTERMSIG and WEXITSTATUS mean something only after
    // their own check. Only an exit code of 0 gets its report read.
    if (WIFSIGNALED(status)) {
        result.problem = "the worker was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                         strsignal(WTERMSIG(status)) + ")";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        result.problem = "the worker exited with code " + std::to_string(WEXITSTATUS(status));
    } else {
        result.report = ReadRunReport(job.report, result.problem);
        // A report of another seed is dropped, or its figures would be booked under the wrong run.
        if (result.report && result.report->seed != job.seed) {
            result.problem = "the run report '" + job.report.string() + "' is of seed " +
                             std::to_string(result.report->seed) + ", not " + std::to_string(job.seed);
            result.report.reset();
        }
    }
    if (!result.report) result.logTail = LastLines(job.log, 8);
    return result;
}

}  // namespace

WorkerCommand GameWorker(const Options& options) {
    // The lambda captures these copies by value, so the command does not depend on `options`
    // living on.
    const std::filesystem::path exe = ThisExecutable();
    const std::string bot = options.bot;
    const int level = options.level.value_or(1);
    const std::optional<std::filesystem::path> assets = options.assets;
    return [exe, bot, level, assets](const WorkerJob& job) {
        std::vector<std::string> argv = {exe.string(),
                                         "--headless",
                                         "--autoplay",
                                         "--bot",
                                         bot,
                                         "--level",
                                         std::to_string(level),
                                         "--levels",
                                         "1",
                                         "--seed",
                                         std::to_string(job.seed),
                                         "--data-dir",
                                         job.dataDir.string(),
                                         "--run-report",
                                         job.report.string(),
                                         "--frames",
                                         std::to_string(kWorkerFrameCap)};
        if (assets) {
            argv.push_back("--assets");
            argv.push_back(assets->string());
        }
        return argv;
    };
}

PoolResult RunWorkerPool(const PoolSettings& settings) {
    PoolResult pool;
    // With zero jobs no worker would ever start and the loop below would not end.
    const std::uint64_t jobs = std::max<std::uint64_t>(1, settings.jobs);
    std::vector<RunningWorker> running;
    std::uint64_t next = 0;
    const auto stopping = [&] { return settings.stop && *settings.stop; };
    // Each seed still gets a result, but onRunDone is not called.
    if (!settings.command) {
        for (std::uint64_t i = 0; i < settings.runs; ++i) {
            pool.results.push_back({settings.firstSeed + i, std::nullopt, "no worker command", {}});
        }
        return pool;
    }

    while ((next < settings.runs || !running.empty()) && !stopping()) {
        while (next < settings.runs && running.size() < jobs && !stopping()) {
            // `next` is an offset: first seed 10 and 3 runs give 10, 11 and 12. It moves on even
            // when the start fails, so a seed is tried once.
            const WorkerJob job = JobFor(settings.tempDir, settings.firstSeed + next++);
            std::error_code ec;
            std::filesystem::create_directories(job.dataDir, ec);
            std::string why;
            // 0 stands for either failure, of the folder or of the start. Such a run is reported
            // at once and takes no job slot.
            const pid_t pid = ec ? 0 : SpawnLogged(settings.command(job), job.log, why);
            if (pid == 0) {
                if (ec) why = "cannot make the folder '" + job.dataDir.string() + "': " + ec.message();
                pool.results.push_back({job.seed, std::nullopt, why, {}});
                if (settings.onRunDone) settings.onRunDone(pool.results);
                continue;
            }
            running.push_back({pid, job});
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // WNOHANG returns 0 while the worker still runs, so a slow one does not hold up the
            // others. On an error other than EINTR the worker is given up as lost.
            const pid_t done = waitpid(it->pid, &status, WNOHANG);
            if (done == it->pid || (done < 0 && errno != EINTR)) {
                pool.results.push_back(done == it->pid
                                           ? CollectWorker(it->job, status)
                                           : WorkerResult{it->job.seed, std::nullopt, "the worker was lost", {}});
                it = running.erase(it);
                reaped = true;
                if (settings.onRunDone) settings.onRunDone(pool.results);
            } else {
                ++it;
            }
        }
        if (!reaped && !running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // A stop that comes after the last worker was collected leaves this false.
    if (!running.empty() || next < settings.runs) pool.stopped = true;
    // These workers get no result. None has been reaped yet, so its pid cannot have passed to
    // another process; the wait is repeated after EINTR so that no zombie stays behind.
    for (const RunningWorker& w : running) {
        kill(-w.pid, SIGKILL);  // its whole process group
        kill(w.pid, SIGKILL);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Until here the results are in the order the runs ended, which is also how onRunDone sees
    // them.
    std::sort(pool.results.begin(), pool.results.end(),
              [](const WorkerResult& a, const WorkerResult& b) { return a.seed < b.seed; });
    return pool;
}

}  // namespace railguard
