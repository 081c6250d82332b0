#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyAIController.h"
#include "game/traps/TrapController.h"
#include "tests/support/SceneLookups.h"

// An engine over the trap fixture (the game's tags and layers, a copy of the
// trap tuning, a shot, a grenade with its blast and two effects), with traps
// and enemies of health 100 made on request.
class TrapRig : public ::testing::Test {
protected:
    static constexpr float kCritical = 1.5f;  // what a critical hit multiplies

    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/trapattacks";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        shot = content->LoadTemplate("templates/Shot.json");
        grenade = content->LoadTemplate("templates/Grenade.json");
        spark = content->LoadTemplate("templates/Spark.json");
        arc = content->LoadTemplate("templates/Arc.json");
        engine::StoredSettings::DeleteAll();
        engine::Random::Source().Seed(7);
    }

    // Runs the frames of that many game seconds (a fixed 1/60 s each).
    void Wait(float seconds) { engine_->RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    // A trap of that type at `at` facing +z, set up by its first frame: a solid
    // body, a trigger of the area radius for spike and slow traps, a top, a
    // muzzle 1 up, the shot (the grenade for the launcher), the effects and a
    // flame under it. `configure` runs before the first frame.
    template <class Configure>
    TrapController& MakeTrap(TrapType type, engine::Vec3 at, Configure configure) {
        engine::GameObject& o = engine_->scene().CreateObject(std::string("Trap ") + engine::EnumName(type));
        o.SetTag("Trap");
        o.SetLayer(engine::Layers::NameToLayer("Trap"));
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().radius = 0.3f;
        engine::GameObject& top = engine::CreateObject("Top", &o.transform());
        engine::GameObject& muzzle = engine::CreateObject("Muzzle", &top.transform());
        muzzle.transform().SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
        engine::GameObject& flame = engine::CreateObject("Flame", &top.transform());
        flame.AddComponent<engine::ParticleSystem>();
        TrapController& trap = o.AddComponent<TrapController>();
        trap.trapType = type;
        trap.targetLayer = engine::LayerMask::Named({"Enemy"});
        trap.rotatingTop = top;
        trap.projectileSpawnPoint = muzzle;
        trap.projectileTemplate = type == TrapType::GrenadeLauncher ? grenade : shot;
        trap.flameFX = *flame.GetComponent<engine::ParticleSystem>();
        trap.electricChainVFX = arc;
        trap.onHitVFX = spark;
        trap.knockbackForce = 0.0f;
        if (type == TrapType::SpikeTrap || type == TrapType::SlowTrap) {
            engine::SphereCollider& trigger = o.AddComponent<engine::SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = trap.areaOfEffectRadius;
        }
        configure(trap);
        engine_->Step();
        return trap;
    }
    TrapController& MakeTrap(TrapType type, engine::Vec3 at = engine::Vec3(0.0f)) {
        return MakeTrap(type, at, [](TrapController&) {});
    }

    // `withAgent`: with a navigation agent, as stuns stop.
    EnemyAIController& MakeEnemy(engine::Vec3 at, const char* name = "Enemy", bool withAgent = false) {
        engine::GameObject& o = engine_->scene().CreateObject(name);
        o.SetTag("Enemy");
        o.SetLayer(engine::Layers::NameToLayer("Enemy"));
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().radius = 1.0f;
        if (withAgent) o.AddComponent<engine::NavMeshAgent>();
        EnemyAIController& enemy = o.AddComponent<EnemyAIController>();
        engine_->Step();
        enemy.transform().SetPosition(at);
        enemy.currentHealth = enemy.maxHealth = 100.0f;
        return enemy;
    }

    // Its health; 0 once it has died and gone.
    static float HealthOf(const engine::Ref<EnemyAIController>& enemy) {
        const EnemyAIController* e = enemy.get();
        return e ? e->currentHealth : 0.0f;
    }

    // The enemy lost `amount`, or that much as a critical hit.
    static ::testing::AssertionResult Lost(const EnemyAIController& enemy, float amount) {
        const float lost = enemy.maxHealth - enemy.currentHealth;
        if (std::abs(lost - amount) < 1e-3f || std::abs(lost - amount * kCritical) < 1e-3f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "lost " << lost << ", not " << amount;
    }

    engine::GameObject* Named(const std::string& name) const { return test_support::NamedObject(engine_->scene(), name); }
    int Count(const std::string& name) const { return test_support::CountInWorld(engine_->scene(), name); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    engine::TemplateRef shot;
    engine::TemplateRef grenade;
    engine::TemplateRef spark;
    engine::TemplateRef arc;
};
