// The summoner's minions and the screamer's scream.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kSummonRadius = 6.0f;
constexpr float kSummonTime = 1.5f;
constexpr float kScreamWindUp = 0.5f;
constexpr float kScreamMinionRadius = 3.0f;
constexpr float kScreamEffectLife = 3.0f;
// Effect scale per unit of scream radius, 0.3: a radius of 10 gives a scale of 3.
constexpr float kScreamEffectScale = 1.5f / 5.0f;
constexpr int kBossScreamMinions = 3;
constexpr int kEliteScreamMinions = 1;

// A point of the navigation surface near a random spot within `radius` of `around`, at its height.
bool FindSpotAround(const engine::Vec3& around, float radius, int areas, engine::Vec3& found) {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const engine::NavigationSystem* nav = engine ? engine->Find<engine::NavigationSystem>() : nullptr;
    // Without a navigation system there is no valid ground to stand on, so the callers create no
    // minion.
    if (!nav) return false;
    engine::Vec3 candidate = around + engine::Random::InsideUnitSphere() * radius;
    // The random offset is taken in a sphere, so its vertical part is dropped to search from the
    // enemy's own level.
    candidate.y = around.y;
    return nav->FindNearestPoint(candidate, radius, areas, found);
}

// A minion is an ordinary enemy that belongs to no wave; a template that
// makes no enemy leaves nothing behind.
EnemyAIController* MakeMinion(const engine::TemplateRef& minion, const engine::Vec3& at) {
    engine::GameObject* made = engine::Instantiate(minion, at, engine::IdentityQuat());
    if (!made) return nullptr;
    EnemyAIController* enemy = made->GetComponent<EnemyAIController>();
    if (!enemy) {
        engine::Destroy(*made);
        return nullptr;
    }
    // Whatever type the template carries, the minion is made Normal, so it does not inherit a
    // boss's or an elite's rank.
    enemy->enemyType = EnemyType::Normal;
    return enemy;
}

}  // namespace

// Shows the casting effect on the summoner and starts the routine. It does not check canSummon or
// the minion limit; that is the caller's part.
void EnemyAIController::StartSummon() {
    if (!isSummoning) {
        // The effect is spawned only when none is held, so the reference to a running one is not
        // overwritten.
        if (summonVFX && !mainSummonVFX && enemyObject) {
            mainSummonVFX =
                EffectPool::Spawn(summonVFX, enemyObject->transform().position(), engine::IdentityQuat(), 0.0f);
            // Attached to the model so that it follows the summoner while the summon lasts.
            if (engine::GameObject* effect = mainSummonVFX.get()) effect->transform().SetParent(&enemyObject->transform());
        }
        isSummoning = true;
    }
    StartRoutine(Summon());
}

// Runs one summon: reserve a slot, find a spot, show the effect there, wait 1.5 s, create the
// minion, then cool down. With a cooldown of 5 s, canSummon returns after 6.5 s, or after 5 s when
// no spot is found.
engine::Routine EnemyAIController::Summon() {
    canSummon = false;
    // The slot is taken before the wait, so a limit check made meanwhile already counts this
    // minion. Each path that makes no minion gives it back: 2 goes to 3 and returns to 2.
    ++currentSummonCount;
    FireSpecial();
    const engine::NavMeshAgent* a = agent.get();
    engine::Vec3 spot{0.0f};
    if (!FindSpotAround(transform().position(), kSummonRadius, a ? a->areaMask : engine::kNavAllAreas, spot)) {
        --currentSummonCount;
    } else {
        engine::Ref<engine::GameObject> effect;
        if (summonVFX) {
            effect = EffectPool::Spawn(summonVFX, spot, engine::IdentityQuat(), 0.0f);
            activeSummonVFXList.push_back(effect);
        }
        co_await engine::WaitForSeconds(kSummonTime);
        // The summoner may have died during the wait, in which case no minion appears but the
        // effect is still cleared below.
        if (isDead) {
            --currentSummonCount;
        } else if (EnemyAIController* minion = MakeMinion(summonedEnemyTemplate, spot)) {
            // From here the slot stays taken until the minion's death reaches OnMinionDeath.
            minion->OnEnemyDeath += engine::Bind(this, &EnemyAIController::OnMinionDeath);
        } else {
            --currentSummonCount;  // nothing to summon: the slot is free again
        }
        std::erase(activeSummonVFXList, effect);
        // The effect may have gone during the wait, so it is looked up again through its
        // reference.
        if (engine::GameObject* shown = effect.get()) EffectPool::Retire(*shown);
    }
    // Casting ends here, while canSummon stays false through the cooldown; the two flags cover
    // different spans.
    isSummoning = false;
    if (engine::GameObject* main = mainSummonVFX.get()) EffectPool::Retire(*main);
    mainSummonVFX.reset();
    co_await engine::WaitForSeconds(summonCooldown);
    canSummon = true;
}

void EnemyAIController::OnMinionDeath(EnemyAIController* minion) {
    (void)minion;
    // Clamped so that an extra notification cannot push the count below zero and allow more
    // minions than the limit.
    currentSummonCount = std::max(0, currentSummonCount - 1);
}

void EnemyAIController::StartScream() { StartRoutine(Scream()); }

// Announces the scream, waits 0.5 s, then disables the traps in reach and may call minions. The
// effect and the trap search use the position after the wait, not the one where the scream began.
engine::Routine EnemyAIController::Scream() {
    canScream = false;
    FireSpecial();
    FireAttack();
    co_await engine::WaitForSeconds(kScreamWindUp);
    if (screamFX) {
        if (engine::GameObject* fx =
                EffectPool::Spawn(screamFX, transform().position(), engine::IdentityQuat(), kScreamEffectLife)) {
            // Tips the effect a quarter turn about x so that it lies flat around the screamer.
            fx->transform().SetLocalEulerAngles(engine::Vec3(90.0f, 0.0f, 0.0f));
            fx->transform().SetLocalScale(engine::Vec3(screamRadius * kScreamEffectScale));
        }
    }
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(transform().position(), screamRadius, static_cast<std::uint32_t>(trapLayer))) {
        if (TrapController* trap = c->gameObject().GetComponent<TrapController>()) {
            trap->TemporarilyDisable(trapDisableDuration);
        }
    }
    // These minions take no slot in currentSummonCount and are not tracked on death, unlike those
    // made by Summon.
    if (isSpecialEnemy() && summonedEnemyTemplate) {
        const int count = enemyType == EnemyType::Boss ? kBossScreamMinions : kEliteScreamMinions;
        const engine::NavMeshAgent* a = agent.get();
        for (int i = 0; i < count; ++i) {
            engine::Vec3 spot{0.0f};
            // Each minion gets one try at a spot, so fewer than count may appear.
            if (FindSpotAround(transform().position(), kScreamMinionRadius, a ? a->areaMask : engine::kNavAllAreas,
                               spot)) {
                MakeMinion(summonedEnemyTemplate, spot);
            }
        }
    }
    // The scream reuses summonCooldown, so changing that number alters both abilities.
    co_await engine::WaitForSeconds(summonCooldown);
    canScream = true;
}
