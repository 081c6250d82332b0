#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/balance/RunReport.h"

namespace railguard {

// Where one worker keeps its things, all inside the balance run's temp folder.
struct WorkerJob {
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;  // fresh and empty
    std::filesystem::path report;   // the worker writes its run report here
    std::filesystem::path log;      // its standard output and error
};

// The program and arguments of one worker (argv[0] is the program run).
using WorkerCommand = std::function<std::vector<std::string>(const WorkerJob&)>;

// This executable playing one level headless with a bot.
WorkerCommand GameWorker(const Options& options);

struct WorkerResult {
    std::uint64_t seed = 0;
    std::optional<RunReport> report;  // empty when the run failed
    std::string problem;              // why it failed
    std::string logTail;              // the last lines of its log, when it failed
};

struct PoolSettings {
    std::uint64_t firstSeed = 1;
    std::uint64_t runs = 1;
    std::uint64_t jobs = 1;
    std::filesystem::path tempDir;  // exists; the jobs' folders and files go inside
    WorkerCommand command;
    // Set from a signal handler: the pool kills its workers and returns.
    const volatile std::sig_atomic_t* stop = nullptr;
    // Called after each run, with the results so far.
    std::function<void(const std::vector<WorkerResult>&)> onRunDone;
};

struct PoolResult {
    std::vector<WorkerResult> results;  // by seed
    bool stopped = false;               // `stop` came before every run was done
};

// Runs the workers, `jobs` at a time, each with its own seed.
PoolResult RunWorkerPool(const PoolSettings& settings);

}  // namespace railguard
