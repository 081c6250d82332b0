// A whole fight in the game scene: 300 zombies of every behaviour against the
// train and the player, whose weapon fires at them, for 600 frames. It reports
// the mean and the 99th-percentile frame, the allocations per frame once warm,
// and the mean frame against the bare Bullet-plus-DetourCrowd loop of the same
// number of zombies. It runs twice: with the summoners' minions, which are new
// zombies each built from their template, and without them; and once more
// without minions but with every placed trap switched on, firing at the horde.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BareWave.h"
#include "bench/GameScene.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/actors/WeaponsManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/GameManager.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr int kZombies = 300;
constexpr int kFrames = 600;
// Fifteen seconds, half with each weapon: the pools reach the size the fight needs.
constexpr int kWarmFrames = 900;
constexpr float kFrame = 1.0f / 60.0f;
// Zombies that shrug off the weapon, so the fight keeps its size while every
// shot still hits, bleeds and shows its number.
constexpr float kToughness = 1.0e6f;

const EnemyVariant kMix[] = {EnemyVariant::Zombie_Basic,    EnemyVariant::Zombie_Melee,    EnemyVariant::Zombie_Runner,
                             EnemyVariant::Zombie_Shooter,  EnemyVariant::Zombie_Thrower,  EnemyVariant::Zombie_Explode,
                             EnemyVariant::Zombie_Summoner, EnemyVariant::Zombie_Leaper,   EnemyVariant::Zombie_Screamer,
                             EnemyVariant::Zombie_Brute,    EnemyVariant::Zombie_Acid};

// Around the game scene's spawn points, west of the train.
std::vector<Vec3> Starts(int count) {
    const Vec3 spawns[] = {{-24, 0, 18}, {-27, 0, 2}, {-24, 0, -16}, {-14, 0, 26}, {-14, 0, -28}};
    engine::RandomSource random(33);
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.push_back(spawns[i % 5] + Vec3(random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f)));
    return out;
}

// The same zombies' bare loop from the rooms benchmark, in its own arena.
double BareMeanMilliseconds(int zombies) {
    bench::BareWave::Scene scene = bench::BareWave::TrainArena();
    scene.starts = Starts(zombies);
    bench::BareWave wave(scene);
    if (wave.error()) return 0.0;
    for (int i = 0; i < kWarmFrames; ++i) wave.Frame(kFrame);
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) wave.Frame(kFrame);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// Without minions the summoners still summon, but nothing comes: the fight
// keeps its 300 zombies, and what is left is the routine frame's own.
void MakeFight(engine::Engine& engine, bool minions) {
    engine::Content& content = *engine.Find<engine::Content>();
    const engine::TemplateRef shell = content.LoadTemplate("templates/enemies/EnemyShell.json");
    std::vector<EnemyAIController*> made;
    int i = 0;
    for (const Vec3& at : Starts(kZombies)) {
        engine::GameObject* object = engine::Instantiate(shell, at, engine::IdentityQuat());
        EnemyAIController* enemy = object ? object->GetComponent<EnemyAIController>() : nullptr;
        if (!enemy) continue;
        enemy->enemyVariant = kMix[i++ % std::size(kMix)];
        made.push_back(enemy);
    }
    engine.Step();  // they take their catalogue numbers
    for (EnemyAIController* enemy : made) {
        enemy->maxHealth = enemy->currentHealth = kToughness;
        if (!minions) enemy->summonedEnemyTemplate = {};
    }
    if (TrainStates* train = TrainStates::Existing()) train->maxHealth = train->currentHealth = kToughness;
    if (PlayerStates* player = PlayerStates::Existing()) player->maxHealth = player->currentHealth = kToughness;
}

// Every placed trap on, too tough to be destroyed by the horde.
void SwitchTrapsOn(engine::Engine& engine) {
    if (TrapManager* traps = TrapManager::Instance()) traps->DebugActivateAllTraps();
    for (TrapHealth* health : engine.scene().FindAll<TrapHealth>()) health->SetMaxHealth(kToughness);
}

void BM_Fight300(benchmark::State& state) {
    const std::unique_ptr<engine::Engine> loaded = bench::GameSceneEngine();
    GameManager* game = loaded ? GameManager::Instance() : nullptr;
    if (!game) return state.SkipWithError("the game scene or its game manager did not load");
    engine::Engine& engine = *loaded;
    // The arena, with the train and the player, shows in rooms only.
    for (engine::GameObject* o : engine.scene().ListedObjects()) {
        if (o->name() == "RoomGameplay") o->SetActive(true);
    }
    engine.Step();
    if (!WeaponsManager::Existing()) return state.SkipWithError("the player has no weapons");
    game->SetGameState(GameStates::Playing);
    if (PlayerStates* player = PlayerStates::Existing()) player->currentMode = PlayerMode::Active;
    if (TrainStates* train = TrainStates::Existing()) train->ActivateActiveMode();
    // In the thick of it, by the train's side the zombies come to.
    if (PlayerController* mover = PlayerController::Existing()) mover->TeleportTo(Vec3(-13.0f, 0.0f, -2.0f));
    const bool minions = state.range(0) != 0;
    MakeFight(engine, minions);
    if (state.range(1) != 0) SwitchTrapsOn(engine);
    WeaponsManager& weapons = *WeaponsManager::Existing();
    weapons.multipleTargets = 2;
    weapons.SwitchToWeapon(eWeapon::Shotgun);
    for (int i = 0; i < kWarmFrames / 2; ++i) engine.Step();
    weapons.SwitchToWeapon(eWeapon::Gun);
    for (int i = 0; i < kWarmFrames / 2; ++i) engine.Step();

    std::vector<double> frames;
    frames.reserve(kFrames);
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const std::uint64_t shotsBefore = weapons.shotsFired;
    for (auto _ : state) {
        // Half the fight with each weapon.
        if (frames.size() == kFrames / 2) weapons.SwitchToWeapon(eWeapon::Shotgun);
        const auto start = Clock::now();
        engine.Step();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    if (game->GameState() != GameStates::Playing) return state.SkipWithError("the fight did not stay in play");
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double f : frames) sum += f;
    const double mean = frames.empty() ? 0.0 : sum / double(frames.size());
    const double p99 = sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    // The bare loop is the same for both; it is timed once, with the full fight.
    const double bare = minions ? BareMeanMilliseconds(kZombies) : 0.0;
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["allocs_per_frame"] = frames.empty() ? 0.0 : double(allocations) / double(frames.size());
    if (bare > 0.0) {
        state.counters["bare_mean_ms"] = bare;
        state.counters["vs_bare"] = mean / bare;
    }
    state.counters["shots"] = double(weapons.shotsFired - shotsBefore);
    state.counters["shot_copies"] = double(engine.scene().FindAll<Projectile>(true).size());
    state.counters["enemies"] = double(engine.scene().FindAll<EnemyAIController>().size());
    int trapHits = 0;
    for (const TrapController* trap : engine.scene().FindAll<TrapController>()) trapHits += trap->hitCount();
    state.counters["trap_hits"] = double(trapHits);
}
BENCHMARK(BM_Fight300)
    ->ArgNames({"minions", "traps"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
