// The player's weapon choosing targets and firing at them in the game scene.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GameScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/WeaponsManager.h"

namespace {

// Targeting and a shot at three enemies in range, the spent shots handed back
// to their pool each time. Once warm the targeting allocates nothing; what a
// shot allocates is counted (a pooled shot coming back into the physics world
// is given its collision object again).
void BM_WeaponsTargetAndShoot(benchmark::State& state) {
    const auto engine = bench::GameSceneEngine();
    // The arena, and the player in it, show in rooms only.
    for (engine::GameObject* o : engine ? engine->scene().ListedObjects() : std::vector<engine::GameObject*>{}) {
        if (o->name() == "RoomGameplay") o->SetActive(true);
    }
    if (engine) engine->Step();
    WeaponsManager* weapons = WeaponsManager::Existing();
    PlayerStates* states = PlayerStates::Existing();
    Weapon* weapon = weapons ? weapons->currentWeapon.get() : nullptr;
    if (!engine || !weapon || !states) return state.SkipWithError("the game scene has no armed player");
    states->currentMode = PlayerMode::Active;
    weapon->weaponData.weaponSound = {};  // the audio device keeps its own history of sounds
    weapons->multipleTargets = 3;
    const engine::Vec3 at = weapons->transform().position();
    for (const float x : {2.0f, -3.0f, 4.0f}) {
        engine::GameObject& enemy = engine->scene().CreateObject("Bench Enemy");
        enemy.SetLayer(engine::Layers::NameToLayer("Enemy"));
        enemy.transform().SetPosition(at + engine::Vec3(x, 0.0f, 2.0f));
        enemy.AddComponent<engine::SphereCollider>();
    }
    const auto handBack = [&engine] {
        for (Projectile* shot : engine->scene().FindAll<Projectile>()) {
            if (shot->gameObject().activeSelf()) shot->gameObject().SetActive(false);
        }
    };
    for (int warm = 0; warm < 64; ++warm) {
        weapons->UpdateTargets();
        weapons->Shoot();
        handBack();
    }
    if (bench::AllocationCount() == 0) state.SkipWithError("the allocation counter is not in this program");
    std::uint64_t targeting = 0;
    std::uint64_t shooting = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        weapons->UpdateTargets();
        targeting += bench::AllocationCount() - before;
        weapons->Shoot();
        shooting += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(weapons->currentTargets.size());
        state.PauseTiming();
        handBack();
        state.ResumeTiming();
    }
    state.counters["targets"] = static_cast<double>(weapons->currentTargets.size());
    const double shots = 3.0 * static_cast<double>(state.iterations());
    state.counters["targetingAllocations"] = static_cast<double>(targeting);
    state.counters["allocationsPerShot"] = shots > 0.0 ? static_cast<double>(shooting - targeting) / shots : 0.0;
    if (targeting != 0) state.SkipWithError("choosing targets allocated memory");
    else if (shooting != targeting) state.SkipWithError("a warm shot allocated memory");

}
BENCHMARK(BM_WeaponsTargetAndShoot);

}  // namespace
