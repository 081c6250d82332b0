/*
 * Calls RegisterGame before Google Benchmark parses its flags and runs whichever benchmarks they
 * select.
 */
#include <benchmark/benchmark.h>

#include "game/GameModule.h"

int main(int argc, char** argv) {
    RegisterGame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
