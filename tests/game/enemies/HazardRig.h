#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/flow/StoredKeys.h"
#include "game/traps/TrapHealth.h"
#include "tests/support/SceneLookups.h"

// An engine over the hazards fixture (the game's tags and layers; a pool, a
// blast, a warning sphere and two bare effects) with the player, the train,
// traps, enemies and explosive props made on request, each with health 100.
class HazardRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/hazards";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        pool = content->LoadTemplate("templates/Pool.json");
        area = content->LoadTemplate("templates/Area.json");
        beam = content->LoadTemplate("templates/Beam.json");
        splash = content->LoadTemplate("templates/Splash.json");
        blast = content->LoadTemplate("templates/Blast.json");
        engine::StoredSettings::DeleteAll();
    }

    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

    // Runs the frames of that many game seconds (a fixed 1/60 s each).
    void Wait(float seconds) { engine_->RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    engine::GameObject& Tagged(const char* name, const char* tag, const char* layer, engine::Vec3 at) {
        engine::GameObject& o = engine_->scene().CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(Layer(layer));
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>();
        return o;
    }
    // The player, its health full after its first frame; place it with PlacePlayer.
    PlayerStates& MakePlayer() {
        engine::GameObject& o = Tagged("Player", "Player", "Player", engine::Vec3(0.0f));
        o.AddComponent<PlayerController>();
        PlayerStates& states = o.AddComponent<PlayerStates>();
        engine_->Step();
        states.maxHealth = states.currentHealth = 100.0f;
        states.hasShield = false;
        return states;
    }
    void PlacePlayer(PlayerStates& player, engine::Vec3 at) { player.transform().SetPosition(at); }
    TrainStates& MakeTrain(engine::Vec3 at) {
        engine::GameObject& o = Tagged("Train", "Train", "Train", at);
        TrainStates& states = o.AddComponent<TrainStates>();
        engine_->Step();
        states.maxHealth = states.currentHealth = 100.0f;
        states.hasShield = false;
        return states;
    }
    TrapHealth& MakeTrap(engine::Vec3 at) {
        TrapHealth& health = Tagged("Trap", "Trap", "Trap", at).AddComponent<TrapHealth>();
        engine_->Step();
        return health;
    }
    EnemyAIController& MakeEnemy(engine::Vec3 at) {
        EnemyAIController& enemy = Tagged("Enemy", "Enemy", "Enemy", at).AddComponent<EnemyAIController>();
        engine_->Step();
        enemy.transform().SetPosition(at);
        enemy.currentHealth = enemy.maxHealth = 100.0f;
        return enemy;
    }
    engine::GameObject& MakeGround() {
        engine::GameObject& o = engine_->scene().CreateObject("Ground");
        o.SetTag("Ground");
        o.SetLayer(Layer("Ground"));
        o.transform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        o.AddComponent<engine::BoxCollider>().size = engine::Vec3(40.0f, 1.0f, 40.0f);
        return o;
    }
    // A prop with a trigger of radius 1, a solid body that blasts find, a renderer, the fixture's blast (damage
    // 20, push 4, size 6) and the given delay; a delay of 0 explodes at once.
    ExplosiveProps& MakeProp(eExplosiveProps type, engine::Vec3 at, float delay = 0.0f) {
        engine::GameObject& o = engine_->scene().CreateObject(engine::EnumName(type));
        o.SetTag("Explosive");
        o.transform().SetPosition(at);
        engine::SphereCollider& trigger = o.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 1.0f;
        o.AddComponent<engine::BoxCollider>().size = engine::Vec3(0.5f);
        o.AddComponent<engine::MeshRenderer>().mesh = "Cube";
        ExplosiveProps& prop = o.AddComponent<ExplosiveProps>();
        prop.m_propsType = type;
        prop.damage = 20.0f;
        prop.pushForce = 4;
        prop.m_ExplosionSize = 6;
        prop.m_DamageAreaTemplate = area;
        prop.m_ExplosionFX = blast;
        prop.m_InstantExplosion = delay <= 0.0f;
        prop.m_DelayBeforeExplosion = delay;
        return prop;
    }
    // Objects of that name out in the world: pooled copies at rest are not.
    int Count(const std::string& name) const { return test_support::CountInWorld(engine_->scene(), name); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    engine::TemplateRef pool;
    engine::TemplateRef area;
    engine::TemplateRef beam;
    engine::TemplateRef splash;
    engine::TemplateRef blast;
};
