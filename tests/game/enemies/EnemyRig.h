/*
 * Builds an engine over the enemies fixture data for each test and supplies helpers that fill its
 * scene. Set-up loads the catalogue and templates and registers the catalogue with the static
 * DataManager; tear-down withdraws it. A test lays out ground, player, train or traps, makes an
 * enemy, then moves time on through engine_. The order matters: what is written to an enemy before
 * its first Step is what its start-up works from, and what is written later overrides the result.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"

// An engine over the enemies fixture: its shell (player layer 9, trap layer
// 10, base health 100), a catalogue with every behaviour, the player, the
// train and traps made on request, and a ground for the navigation mesh.
class EnemyRig : public ::testing::Test {
protected:
    static constexpr int kPlayerLayer = 9;
    static constexpr int kTrapLayer = 10;

    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/enemies";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        catalogue = content->Load<EnemiesData>("data/Enemies.json");
        // The catalogue goes in the seventh place and the services around it stay null, so a test
        // on this rig has only enemy data to draw on.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, catalogue, {}, {});
        shell = content->LoadTemplate("templates/Enemy.json");
        effect = content->LoadTemplate("templates/Effect.json");
    }
    void TearDown() override {
        // DataManager and the pause flag are static and outlive the fixture. googletest calls
        // TearDown before the members are destroyed, so the catalogue is withdrawn while engine_
        // still exists, and a pause set by one test does not carry into the next.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        GameManager::isGamePause = false;
    }

    // A shell with its identity written, as the room does; it starts on the next Step.
    EnemyAIController& Make(EnemyVariant variant, EnemyType type = EnemyType::Normal,
                            eDifficulty difficulty = eDifficulty::Easy, engine::Vec3 at = engine::Vec3(0.0f)) {
        engine::GameObject* made = engine::Instantiate(shell, at, engine::IdentityQuat());
        EnemyAIController* enemy = made->GetComponent<EnemyAIController>();
        enemy->enemyVariant = variant;
        enemy->enemyType = type;
        enemy->enemyDifficulty = difficulty;
        return *enemy;
    }
    // Make plus one Step, so start-up has run and derived fields such as maxHealth can be read on
    // return. That Step moves the whole scene, earlier enemies included, and may already begin an
    // action. Use Make where something must be in place before start-up.
    EnemyAIController& Spawn(EnemyVariant variant, EnemyType type = EnemyType::Normal,
                             eDifficulty difficulty = eDifficulty::Easy, engine::Vec3 at = engine::Vec3(0.0f)) {
        EnemyAIController& enemy = Make(variant, type, difficulty, at);
        engine_->Step();
        return enemy;
    }

    engine::GameObject& MakePlayer(engine::Vec3 at) {
        engine::GameObject& p = engine_->scene().CreateObject("Player");
        p.SetTag("Player");
        p.SetLayer(kPlayerLayer);
        p.transform().SetPosition(at);
        p.AddComponent<engine::SphereCollider>();
        return p;
    }
    engine::GameObject& MakeTrain(engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject& t = engine_->scene().CreateObject("Train");
        t.SetTag("Train");
        t.transform().SetPosition(at);
        t.AddComponent<engine::BoxCollider>().size = size;
        return t;
    }
    engine::GameObject& MakeTrap(engine::Vec3 at, const char* name = "Trap") {
        engine::GameObject& t = engine_->scene().CreateObject(name);
        t.SetTag("Trap");
        t.SetLayer(kTrapLayer);
        t.transform().SetPosition(at);
        t.AddComponent<engine::SphereCollider>();
        return t;
    }
    // A flat square of ground, 2 * half wide, centred on the origin.
    void BuildGround(float half) {
        engine::NavBuildInput input;
        const engine::Vec3 a{-half, 0.0f, -half}, b{half, 0.0f, -half}, c{half, 0.0f, half}, d{-half, 0.0f, half};
        // Two triangles share the diagonal a-c and wind the same way. A half of 30 gives ground
        // from -30 to 30 on x and z.
        input.ground.push_back({a, b, c});
        input.ground.push_back({a, c, d});
        // ASSERT_TRUE leaves only this helper: a failed build marks the test as failed, but its
        // body carries on.
        ASSERT_TRUE(engine_->Get<engine::NavigationSystem>().Build(input).ok);
    }
    void AddClip(const std::string& name, float length) {
        engine::AnimationClipData clip;
        clip.name = name;
        clip.length = length;
        engine_->Get<engine::AnimationClipLibrary>().Add(clip);
    }

    // Declared first, so destroyed last: the template references below are released while the
    // engine still exists.
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    EnemiesData* catalogue = nullptr;
    engine::TemplateRef shell;
    engine::TemplateRef effect;
};
