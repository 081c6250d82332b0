#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/anim/Tween.h"

namespace {

// One frame in which 1,000 float tweens each advance and set their value.
void BM_FrameOf1000FloatTweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(1000, 0.0f);
    for (float& v : values) {
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
    }
    engine.Step();  // the tweens start
    for (auto _ : state) {
        engine.Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000FloatTweens);

}  // namespace
