#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"

namespace {

struct Common : engine::Component {};
struct Other : engine::Component {};
struct Rare : engine::Component {};
struct RareKind : Rare {};

// 5,000 objects with two components each; twenty of them also carry a Rare
// (half of those a subclass of it), as a scene has a few cameras or canvases.
void FillScene(engine::Engine& engine) {
    for (int i = 0; i < 5000; ++i) {
        engine::GameObject& object = engine.scene().CreateObject("object");
        object.AddComponent<Common>();
        object.AddComponent<Other>();
        if (i % 250 == 0) object.AddComponent<Rare>();
        if (i % 250 == 125) object.AddComponent<RareKind>();
    }
    engine.Step();
}

// Finding every component of a rare class among 5,000 objects.
void BM_FindAllRareIn5000Objects(benchmark::State& state) {
    engine::Engine engine;
    FillScene(engine);
    if (engine.scene().FindAll<Rare>().size() != 40) state.SkipWithError("the scene has the wrong count");
    for (auto _ : state) benchmark::DoNotOptimize(engine.scene().FindAll<Rare>());
}
BENCHMARK(BM_FindAllRareIn5000Objects);

// The first of them, as a lookup of "the" camera does.
void BM_FindFirstRareIn5000Objects(benchmark::State& state) {
    engine::Engine engine;
    FillScene(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.scene().FindFirst<RareKind>());
}
BENCHMARK(BM_FindFirstRareIn5000Objects);

}  // namespace
