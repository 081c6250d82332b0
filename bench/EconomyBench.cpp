// Every upgradeable stat of the game's content evaluated at every level, and
// the reads a stat's holder makes each time it loads: current value and cost.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/TrainData.h"

namespace {

class GameStats {
public:
    GameStats() : engine_(Options()) {
        engine::Content& content = *engine_.Find<engine::Content>();
        for (PlayerData* data : content.LoadAll<PlayerData>()) Collect(*data);
        for (TrainData* data : content.LoadAll<TrainData>()) Collect(*data);
        for (Weapon* weapon : content.LoadAll<Weapon>()) Collect(weapon->weaponData.weaponUpgradeData);
        // Half of them saved at a level of their own, as in a run.
        for (std::size_t i = 0; i < stats_.size(); i += 2) stats_[i]->SetCurrentLevel(3);
    }

    const std::vector<UpgradeProperty*>& stats() const { return stats_; }

private:
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
        return options;
    }
    template <class Container>
    void Collect(Container& container) {
        for (auto& entry : container.properties) stats_.push_back(&entry.property);
    }

    engine::Engine engine_;
    std::vector<UpgradeProperty*> stats_;
};

void BM_EconomyEveryStatAtEveryLevel(benchmark::State& state) {
    GameStats game;
    std::int64_t evaluations = 0;
    for (auto _ : state) {
        for (const UpgradeProperty* p : game.stats()) {
            for (int level = p->defaultLevel; level <= p->defaultMaxLevel; ++level) {
                benchmark::DoNotOptimize(p->GetValueAtLevel(level));
                benchmark::DoNotOptimize(p->GetCostAtLevel(level));
                evaluations += 2;
            }
        }
    }
    state.counters["stats"] = static_cast<double>(game.stats().size());
    state.counters["evaluations"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EconomyEveryStatAtEveryLevel);

// A stat's current value and cost read from the stored level; once warm this allocates nothing.
void BM_EconomyCurrentValueAndCost(benchmark::State& state) {
    GameStats game;
    for (const UpgradeProperty* p : game.stats()) benchmark::DoNotOptimize(p->currentValue() + p->upgradeCost());
    const std::uint64_t before = bench::AllocationCount();
    if (before == 0) state.SkipWithError("the allocation counter is not in this program");
    for (auto _ : state) {
        for (const UpgradeProperty* p : game.stats()) {
            benchmark::DoNotOptimize(p->currentValue());
            benchmark::DoNotOptimize(p->upgradeCost());
        }
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("reading a stat allocated memory");
}
BENCHMARK(BM_EconomyCurrentValueAndCost);

}  // namespace
