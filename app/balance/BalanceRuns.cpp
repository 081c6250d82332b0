#include "app/balance/BalanceRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace railguard {

namespace {

// A run lasts at most two hours of game time at 60 frames a second.
constexpr std::uint64_t kWorkerFrameCap = 144000;  // 40 minutes of game time: a bot stuck that long has lost its way

struct RunningWorker {
    pid_t pid = 0;
    WorkerJob job;
};

WorkerJob JobFor(const std::filesystem::path& temp, std::uint64_t seed) {
    const std::string k = std::to_string(seed);
    return {seed, temp / ("data-" + k), temp / ("run-" + k + ".json"), temp / ("run-" + k + ".log")};
}

// Starts the worker in a process group of its own, so Ctrl+C reaches only us
// and we end the workers ourselves. Returns 0 when it cannot start.
pid_t SpawnWorker(const std::vector<std::string>& argv, const WorkerJob& job, std::string& why) {
    if (argv.empty()) {
        why = "the worker command is empty";
        return 0;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        why = "cannot start '" + argv[0] + "': " + std::strerror(error);
        return 0;
    }
    return pid;
}

WorkerResult CollectWorker(const WorkerJob& job, int status) {
    WorkerResult result;
    result.seed = job.seed;
    if (WIFSIGNALED(status)) {
        result.problem = "the worker was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                         strsignal(WTERMSIG(status)) + ")";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        result.problem = "the worker exited with code " + std::to_string(WEXITSTATUS(status));
    } else {
        result.report = ReadRunReport(job.report, result.problem);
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
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = "/proc/self/exe";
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

std::string LastLines(const std::filesystem::path& file, std::size_t lines) {
    std::ifstream in(file, std::ios::binary);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (last.size() > lines) last.pop_front();
    }
    std::string text;
    for (const std::string& line : last) text += line + "\n";
    return text;
}

PoolResult RunWorkerPool(const PoolSettings& settings) {
    PoolResult pool;
    const std::uint64_t jobs = std::max<std::uint64_t>(1, settings.jobs);
    std::vector<RunningWorker> running;
    std::uint64_t next = 0;
    const auto stopping = [&] { return settings.stop && *settings.stop; };
    if (!settings.command) {
        for (std::uint64_t i = 0; i < settings.runs; ++i) {
            pool.results.push_back({settings.firstSeed + i, std::nullopt, "no worker command", {}});
        }
        return pool;
    }

    while ((next < settings.runs || !running.empty()) && !stopping()) {
        while (next < settings.runs && running.size() < jobs && !stopping()) {
            const WorkerJob job = JobFor(settings.tempDir, settings.firstSeed + next++);
            std::error_code ec;
            std::filesystem::create_directories(job.dataDir, ec);
            std::string why;
            const pid_t pid = ec ? 0 : SpawnWorker(settings.command(job), job, why);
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

    if (!running.empty() || next < settings.runs) pool.stopped = true;
    for (const RunningWorker& w : running) {
        kill(-w.pid, SIGKILL);  // its whole process group
        kill(w.pid, SIGKILL);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    std::sort(pool.results.begin(), pool.results.end(),
              [](const WorkerResult& a, const WorkerResult& b) { return a.seed < b.seed; });
    return pool;
}

}  // namespace railguard
