/*
 * Plays a batch of seeded bot runs in worker processes and turns their results into balance.json
 * and balance.html. RunBalance settles the worker options and the kind of progress output, then
 * RunBalanceWith checks the request, proves the report folder writable, runs the pool, splits the
 * results into reports and failures, and summarizes both. The signal handler and the pool share
 * one flag, balanceStop, which the pool gets by address. The temp folder goes away after a stop or
 * a batch without failures, and stays when a run failed, because its logs are there.
 */
#include "app/balance/RunBalance.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

#include "app/Runner.h"
#include "app/TempFolder.h"
#include "app/balance/BalanceHtml.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/ProgressBar.h"
#include "app/balance/SvgCharts.h"

namespace railguard {

namespace {

// A handler may portably write to little else than a volatile sig_atomic_t, so the handler just
// sets this and the stopping is left to the pool.
volatile std::sig_atomic_t balanceStop = 0;

extern "C" void OnBalanceStop(int) { balanceStop = 1; }

// Ctrl+C, termination requests and a closed terminal stop the runs while this lives;
// the workers, in process groups of their own, would not hear them.
class BalanceSignals {
public:
    BalanceSignals() {
        // Cleared before the handlers go in: a stop left from an earlier batch in this process
        // would end the new one at once, and clearing later could wipe out a fresh signal.
        balanceStop = 0;
        // Zeroed flags mean no SA_RESTART, so a blocking system call that a signal interrupts can
        // return with EINTR instead of resuming.
        struct sigaction action {};
        action.sa_handler = OnBalanceStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGHUP, &action, &oldHangUp_);
    }
    ~BalanceSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGHUP, &oldHangUp_, nullptr);
    }
    // A copy would put the old handlers back while the first object still lives.
    BalanceSignals(const BalanceSignals&) = delete;
    BalanceSignals& operator=(const BalanceSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldHangUp_ {};
};

// Fails when the folder cannot be made or written into.
std::string PrepareBalanceDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that exists already leaves ec clear and is accepted.
    if (ec || !std::filesystem::is_directory(dir)) {
        return "cannot use the report folder '" + dir.string() + "': " + (ec ? ec.message() : "not a folder");
    }
    const std::filesystem::path probe = dir / ".balance-write-test";
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        file << "x";
        // Closed by hand before the check, since a buffered byte may fail to reach a full disk
        // until it is flushed.
        file.close();
        if (!file) return "cannot write into the report folder '" + dir.string() + "'";
    }
    std::filesystem::remove(probe, ec);
    return {};
}

// Written beside and renamed over, so a reader never sees half a report.
bool WriteBalanceFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::filesystem::path part = path;
    // Appends to the file name, giving "balance.json.part" in the same folder, so the rename stays
    // within one file system.
    part += ".part";
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    std::error_code ec;
    if (file) std::filesystem::rename(part, path, ec);
    if (file && !ec) return true;
    // Reached when either the writing or the rename failed; a report already at `path` has not
    // been touched by the writing.
    std::filesystem::remove(part, ec);
    err << "railguard: cannot write '" << path.string() << "'\n";
    return false;
}

std::string BalancePlural(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunBalanceWith(const Options& options, const WorkerCommand& command, std::ostream& out, std::ostream& err,
                   bool terminal) {
    // A missing count reads as 0 and is refused together with a given 0.
    const std::uint64_t runs = options.balance.value_or(0);
    if (runs == 0) {
        err << "railguard: --balance expects a number of runs from 1 up\n";
        return kExitUsage;
    }
    // The folder is tried out before the first run, so a bad path does not cost a whole batch of
    // play.
    const std::filesystem::path reportDir = options.balanceDir.value_or(".");
    if (std::string problem = PrepareBalanceDir(reportDir); !problem.empty()) {
        err << "railguard: " << problem << "\n";
        return kExitFailure;
    }
    std::string why;
    const std::filesystem::path temp = MakeTempFolder("railguard-balance", why);
    if (temp.empty()) {
        err << "railguard: " << why << "\n";
        return kExitFailure;
    }

    const int level = options.level.value_or(1);
    PoolSettings settings;
    settings.firstSeed = options.seed.value_or(1);
    settings.runs = runs;
    // hardware_concurrency may return 0 when the count is unknown; the max turns that into one
    // job.
    settings.jobs = options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));
    settings.tempDir = temp;
    settings.command = command;
    settings.stop = &balanceStop;
    ProgressBar progress(err, terminal, runs);
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Wins are recounted from the full list at each call, so there is no counter to keep in step.
    // A run without a report counts as done but not as won.
    settings.onRunDone = [&](const std::vector<WorkerResult>& done) {
        std::uint64_t won = 0;
        for (const WorkerResult& r : done) won += r.report && r.report->outcome == "won" ? 1 : 0;
        progress.Update(done.size(), won, elapsed());
    };

    PoolResult pool;
    {
        // The block ends with the pool, so the former signal handlers are back before the report
        // is written.
        const BalanceSignals signals;
        progress.Update(0, 0, 0.0);
        pool = RunWorkerPool(settings);
    }
    // Must come before the messages below, which go to the same stream as the bar.
    progress.Finish();

    std::error_code ec;
    if (pool.stopped) {
        std::filesystem::remove_all(temp, ec);
        err << "railguard: stopped after " << pool.results.size() << " of " << runs
            << " runs; the workers were ended and no report was written\n";
        return kExitFailure;
    }

    std::vector<RunReport> reports;
    std::vector<FailedRun> failed;
    // Reports are moved out of the pool's results, so r.report must not be read after this loop.
    for (WorkerResult& r : pool.results) {
        if (r.report) {
            reports.push_back(std::move(*r.report));
            continue;
        }
        failed.push_back({r.seed, r.problem});
        err << "railguard: the run of seed " << r.seed << " failed: " << r.problem << "\n";
        if (!r.logTail.empty()) err << "  last lines of its log:\n" << r.logTail;
    }
    const BalanceFigures figures = SummarizeRuns(reports, options.bot, level, failed);
    // The HTML is tried only once the JSON is in place; a failure of either one leads to the
    // failure exit below.
    const bool written = WriteBalanceFile(reportDir / "balance.json", BalanceJson(figures).dump(2) + "\n", err) &&
                         WriteBalanceFile(reportDir / "balance.html", BalanceHtml(figures), err);
    if (failed.empty()) {
        std::filesystem::remove_all(temp, ec);
    } else {
        err << "railguard: " << BalancePlural(failed.size(), "run", "runs") << " failed; their logs are kept in "
            << temp.string() << "\n";
    }
    if (!written) return kExitFailure;

    out << "railguard: " << BalancePlural(figures.runs, "run", "runs") << " of level " << level << " by the "
        << options.bot << " bot: " << figures.won << " won (" << FormatShare(figures.winRate) << "), " << figures.lost
        << " lost";
    if (figures.unfinished) out << ", " << figures.unfinished << " unfinished";
    if (!failed.empty()) out << "; " << BalancePlural(failed.size(), "run", "runs") << " failed";
    out << "; report in " << (reportDir / "balance.html").string() << "\n";
    // One failed run is enough for the failure code, even though the report was written from the
    // others.
    return failed.empty() ? kExitOk : kExitFailure;
}

int RunBalance(const Options& options, const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& err) {
    Options workerOptions = options;
    if (options.assets) workerOptions.assets = contentRoot;
    // The bar goes to err, so redrawing needs err to be std::cerr itself and stderr to be a
    // terminal; another stream gets plain lines.
    const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
    return RunBalanceWith(workerOptions, GameWorker(workerOptions), out, err, terminal);
}

}  // namespace railguard
