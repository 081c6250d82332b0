/*
 * Builds the engine, data and templates that the projectile tests run on, and undoes the global
 * links afterwards. SetUp fills the members that the makers read, so no maker works before it.
 * MakeShot returns without a Step, which leaves the test free to change fields first. The makers
 * for the enemy, player, train and trap do Step the engine, which also moves the shots already in
 * flight, so the order in which a test makes its objects matters.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/perks/PerksData.h"
#include "game/traps/TrapHealth.h"

// An engine over the projectiles fixture: an enemy shell of health 100, an
// effect and a trail template, a pooled bullet template (damage 10), and a perk
// catalogue holding the six bullet perks, none taken. Victims and shots are
// made on request; a shot is set up by its first Step.
class ProjectileRig : public ::testing::Test {
protected:
    // The order counts: the content comes from the engine, the catalogue from the content, and
    // DataManager needs both the catalogue and the filled perk list.
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/projectiles";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        catalogue = content->Load<EnemiesData>("data/Enemies.json");
        perks = std::make_unique<PerksData>();
        for (PerkType type : {PerkType::PiercingBullet, PerkType::FireBullet, PerkType::BouncingBullet,
                              PerkType::SlowDownBullet, PerkType::ExplosiveBullet, PerkType::FirstBullet}) {
            PerkData perk;
            // Taking the name from the enum keeps the entry in step with its type. The list stores
            // a copy, so the local can be built afresh in each round.
            perk.name = engine::EnumName(type);
            perk.usageType = PerkUsageType::Multiple;
            perk.maxUsageCount = 5;
            perks->allPerks.push_back(perk);
        }
        // DataManager receives plain pointers. The perk data stays owned by this rig, so TearDown
        // has to clear the link before freeing it.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, perks.get(), nullptr, catalogue, {}, {});
        shell = content->LoadTemplate("templates/Enemy.json");
        effect = content->LoadTemplate("templates/Effect.json");
        trail = content->LoadTemplate("templates/Trail.json");
        bullet = content->LoadTemplate("templates/Bullet.json");
        // Seeded last, so that random draws made while loading cannot shift the sequence a test
        // sees.
        engine::Random::Source().Seed(7);
    }
    void TearDown() override {
        // The links are cleared before perks.reset(), otherwise DataManager would keep a pointer
        // to freed data into the next test. The pause flag is static too and would carry over in
        // the same way.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        GameManager::isGamePause = false;
        perks.reset();
    }

    // One use of the five allowed is enough to make the perk count as taken. Shots pick it up when
    // they are set up, so grant it before their first Step.
    void Grant(PerkType type) { perks->SetPerkUsage(type, 1); }

    // A live enemy, started.
    EnemyAIController& MakeEnemy(engine::Vec3 at = engine::Vec3(0.0f)) {
        engine::GameObject* made = engine::Instantiate(shell, at, engine::IdentityQuat());
        EnemyAIController* enemy = made->GetComponent<EnemyAIController>();
        // Set between creation and the Step, so the enemy starts with its variant already chosen.
        enemy->enemyVariant = EnemyVariant::Zombie_Melee;
        engine_->Step();
        return *enemy;
    }
    // A shot at `at` flying along +Z at `speed`; not set up until the next Step.
    Projectile& MakeShot(engine::Vec3 at = engine::Vec3(0.0f, 1.0f, -3.0f), float speed = 0.0f) {
        engine::GameObject& o = engine_->scene().CreateObject("Shot");
        o.SetTag("Bullet");
        o.transform().SetPosition(at);
        // Without gravity the velocity stays as launched, and tests can compare it exactly over
        // time.
        o.AddComponent<engine::Rigidbody>().useGravity = false;
        auto& trigger = o.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.1f;
        Projectile& p = o.AddComponent<Projectile>();
        // The default speed of 0 leaves the shot hanging in place, which suits tests that deliver
        // their hits by hand.
        o.GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(0.0f, 0.0f, speed));
        p.damage = 10.0f;
        return p;
    }
    // A plain object with a solid sphere collider and that tag.
    engine::Collider& MakeTagged(const std::string& tag, engine::Vec3 at = engine::Vec3(0.0f, 0.0f, 20.0f)) {
        engine::GameObject& o = engine_->scene().CreateObject(tag + " Object");
        o.SetTag(tag);
        o.transform().SetPosition(at);
        return o.AddComponent<engine::SphereCollider>();
    }
    PlayerStates& MakePlayer(engine::Vec3 at = engine::Vec3(0.0f, 0.0f, 20.0f)) {
        engine::Collider& c = MakeTagged("Player", at);
        PlayerStates& states = c.gameObject().AddComponent<PlayerStates>();
        engine_->Step();
        // Written after the Step, so these values stand whatever the start of the component put
        // there. MakeTrain does the same and clears isDead as well.
        states.currentHealth = states.maxHealth = 100.0f;
        return states;
    }
    TrainStates& MakeTrain(engine::Vec3 at = engine::Vec3(0.0f, 0.0f, 30.0f)) {
        engine::Collider& c = MakeTagged("Train", at);
        TrainStates& train = c.gameObject().AddComponent<TrainStates>();
        engine_->Step();
        train.currentHealth = train.maxHealth = 100.0f;
        train.isDead = false;
        return train;
    }
    TrapHealth& MakeTrap(engine::Vec3 at = engine::Vec3(0.0f, 0.0f, 40.0f)) {
        engine::Collider& c = MakeTagged("Trap", at);
        TrapHealth& health = c.gameObject().AddComponent<TrapHealth>();
        engine_->Step();
        return health;
    }

    // Finds a collider of any kind on the object that holds the component. The result is
    // dereferenced unchecked, so the object must have one.
    static engine::Collider& ColliderOf(const engine::Component& c) {
        return *c.gameObject().GetComponent<engine::Collider>();
    }
    // For shots made outside a pool: a pooled one is released too, but rests inactive with no
    // destruction pending. Ask before the next Step, while the projectile still exists.
    static bool Gone(const Projectile& p) { return p.released() && p.gameObject().destroyPending(); }

    // Effects on show; spent ones rest inactive in the effect pool.
    int Effects() const {
        int count = 0;
        for (engine::GameObject* o : engine_->scene().ListedObjects())
            count += o->name() == "Effect" && !o->destroyPending() && o->activeInHierarchy();
        return count;
    }

    void Seconds(double s) { engine_->RunSeconds(s); }

    // Declared first and so destroyed last: the template references below go while the engine
    // still stands. It also outlives the perk data, which TearDown frees earlier.
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    EnemiesData* catalogue = nullptr;
    std::unique_ptr<PerksData> perks;
    engine::TemplateRef shell;
    engine::TemplateRef effect;
    engine::TemplateRef trail;
    engine::TemplateRef bullet;
};
