#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameScene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSpawner.h"

namespace {

// Building the longest level in full: node objects, their paths, rooms, and
// the track pieces the decorators lay along the paths on the frame after.
void SpawnLevel2(benchmark::State& state) {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    engine::Engine engine(std::move(options));
    engine::Content& content = *engine.Find<engine::Content>();
    LevelData* level = content.Load<LevelData>("data/levels/Level2.json");
    if (!level) {
        state.SkipWithError("data/levels/Level2.json did not load");
        return;
    }
    auto& spawner = engine.scene().CreateObject("Level").AddComponent<LevelSpawner>();
    spawner.pathNodeTemplate = content.LoadTemplate("templates/level/PathNode.json");
    spawner.joinedRoomNodeTemplate = content.LoadTemplate("templates/level/JoinedRoomNode.json");
    spawner.bossRoomNodeTemplate = content.LoadTemplate("templates/level/BossRoomNode.json");
    spawner.endLevelNodeTemplate = content.LoadTemplate("templates/level/EndLevelNode.json");
    spawner.SetLevelData(level);
    std::size_t objects = 0;
    for (auto _ : state) {
        spawner.SpawnLevel();
        engine.Step();  // the decorators lay their pieces, the previous level goes
        objects = engine.scene().objects().size();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(SpawnLevel2)->Unit(benchmark::kMillisecond);

// The game scene's navigation mesh, as its level spawns: the arena's floor
// with the train cut out.
void BuildGameSceneNavigation(benchmark::State& state) {
    const std::unique_ptr<engine::Engine> engine = bench::GameSceneEngine();
    if (!engine) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    engine::NavMeshSurface* surface = engine->scene().FindFirst<engine::NavMeshSurface>();
    if (!surface) {
        state.SkipWithError("the game scene has no navigation surface");
        return;
    }
    int polygons = 0;
    for (auto _ : state) polygons = surface->Build().polygonCount;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BuildGameSceneNavigation)->Unit(benchmark::kMillisecond);

}  // namespace
