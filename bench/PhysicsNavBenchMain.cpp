/*
 * Registers the engine's standard modules before running the selected benchmarks; an unrecognised
 * argument ends the program with 1.
 */
#include <benchmark/benchmark.h>

#include "engine/Modules.h"

int main(int argc, char** argv) {
    engine::RegisterStandardModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
