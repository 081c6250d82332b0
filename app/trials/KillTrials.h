#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace railguard {

// --kill-trials N: plays the game headless on a script that keeps changing the
// stored progress, kills it (SIGKILL) at a random instant, and checks, before
// the next start on the same folder, that the store is readable and holds
// every step the run had reported saved. N trials over --jobs folders; the
// instants come from --seed. Returns 0 when nothing was lost.
int RunKillTrials(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace railguard
