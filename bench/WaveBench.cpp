// A wave of zombies chasing the train and the player, against the least the
// same work costs on the bare libraries.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BareWave.h"
#include "engine/runtime/Random.h"

namespace {

using engine::Vec3;

constexpr float kWaveFrame = 1.0f / 60.0f;

// The arena of the game scene: its floor, the train's three cars, the player
// beside them and a few traps; the zombies come from the spawn points.
bench::BareWave::Scene WaveArena(int zombies) {
    bench::BareWave::Scene scene;
    const Vec3 a{-32, 0, -32}, b{32, 0, -32}, c{32, 0, 32}, d{-32, 0, 32};
    scene.arena.ground.push_back({a, b, c});
    scene.arena.ground.push_back({a, c, d});
    scene.arena.obstacles.push_back({{-9, 2, 2}, {1.3f, 2, 4.2f}, 0});
    scene.arena.obstacles.push_back({{-9, 1.8f, -5.5f}, {1.3f, 1.8f, 3.3f}, 0});
    scene.arena.obstacles.push_back({{-9, 1.8f, -12.8f}, {1.3f, 1.8f, 3.3f}, 0});
    scene.traps = {{4, 0.5f, 6}, {-3, 0.5f, 8}, {5, 0.5f, -7}, {-4, 0.5f, -18}};
    const Vec3 spawns[] = {{14, 0, 18}, {18, 0, -2}, {12, 0, -22}, {-8, 0, 24}, {-6, 0, -26}};
    engine::RandomSource random(21);
    for (int i = 0; i < zombies; ++i)
        scene.starts.push_back(spawns[i % 5] + Vec3(random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f)));
    return scene;
}

void BM_BareWave(benchmark::State& state) {
    bench::BareWave wave(WaveArena(int(state.range(0))));
    if (wave.error()) {
        state.SkipWithError(wave.error());
        return;
    }
    for (int i = 0; i < 60; ++i) wave.Frame(kWaveFrame);  // under way
    for (auto _ : state) wave.Frame(kWaveFrame);
    state.counters["agents"] = wave.agentCount();
    state.counters["near_train"] = wave.agentsNearTrain();
}
BENCHMARK(BM_BareWave)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
