// A wave of zombies chasing the train and the player, against the least the
// same work costs on the bare libraries.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BareWave.h"
#include "bench/GameScene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/GameManager.h"

namespace {

using engine::Vec3;

constexpr float kWaveFrame = 1.0f / 60.0f;

// The arena of the game scene: its floor, the train's three cars, the player
// beside them and a few traps; the zombies come from the spawn points.
bench::BareWave::Scene WaveArena(int zombies) {
    bench::BareWave::Scene scene = bench::BareWave::TrainArena();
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

// The game scene in a fight: the arena shown, and that many melee zombies
// from the enemy shell at the spawn points, chasing the train and the player.
// Each iteration is one whole game frame.
void BM_GameWave(benchmark::State& state) {
    const std::unique_ptr<engine::Engine> loaded = bench::GameSceneEngine();
    if (!loaded) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    engine::Engine& engine = *loaded;
    engine::Content& content = *engine.Find<engine::Content>();
    GameManager* game = GameManager::Instance();
    if (!game) {
        state.SkipWithError("the game scene has no game manager");
        return;
    }
    game->SetGameState(GameStates::Playing);
    const engine::TemplateRef shell = content.LoadTemplate("templates/enemies/EnemyShell.json");
    const bench::BareWave::Scene arena = WaveArena(int(state.range(0)));
    for (const Vec3& at : arena.starts) {
        engine::GameObject* made = engine::Instantiate(shell, at, engine::IdentityQuat());
        if (EnemyAIController* enemy = made ? made->GetComponent<EnemyAIController>() : nullptr)
            enemy->enemyVariant = EnemyVariant::Zombie_Melee;
    }
    for (int i = 0; i < 60; ++i) engine.Step();  // under way
    for (auto _ : state) engine.Step();
    state.counters["enemies"] = double(engine.scene().FindAll<EnemyAIController>().size());
    int moving = 0;
    for (const engine::Ref<engine::NavMeshAgent>& agent : engine.Get<engine::NavigationSystem>().agents()) {
        if (const engine::NavMeshAgent* a = agent.get(); a && a->hasPath()) ++moving;
    }
    state.counters["in_crowd"] = engine.Get<engine::NavigationSystem>().crowdCount();
    state.counters["with_path"] = moving;
}
BENCHMARK(BM_GameWave)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
