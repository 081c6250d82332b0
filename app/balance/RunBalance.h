#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/Options.h"
#include "app/balance/BalanceRuns.h"

namespace railguard {

// --balance N: plays N seeded bot runs in worker processes and writes
// balance.json and balance.html into --balance-dir. Returns the exit code.
int RunBalance(const Options& options, const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& err);

// The same with the workers given, for tests.
int RunBalanceWith(const Options& options, const WorkerCommand& command, std::ostream& out, std::ostream& err,
                   bool terminal);

}  // namespace railguard
