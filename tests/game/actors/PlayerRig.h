/*
 * Gives each test its own running engine and a set of upgrade data that game code reaches through
 * DataManager's global state. SetUp makes the data, registers it, and then builds the ground and
 * the scene objects. The player is left out of SetUp so that a test can change the stats first:
 * MakePlayer ends by running one frame, after which the player has taken its values from the data.
 * TearDown puts the global state back before it frees the data.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerManager.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Weapon.h"
#include "game/camera/CameraManager.h"
#include "game/economy/PlayerData.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/perks/PerksData.h"
#include "game/ui/FloatingText.h"

// An engine over the player fixture: a ground with a navigation mesh, a camera
// looking along +Z, the game manager, the player's upgrade data (health 100,
// shield off, speed 6, regeneration 5 and 2), a gun of range 8, the Revive
// perk unused, and the player object itself, made on request.
class PlayerRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/player";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        number = content->LoadTemplate("templates/Number.json");
        revival = content->LoadTemplate("templates/Revival.json");

        gameData = std::make_unique<GameData>();
        playerData = std::make_unique<PlayerData>();
        perks = std::make_unique<PerksData>();
        gun = std::make_unique<Weapon>();
        // Just health and shield are passed here; speed 6, regeneration 5 and shield regeneration
        // 2 come from the default arguments.
        SetPlayerStats(100.0f, 0.0f);
        gun->weaponData.weapon = eWeapon::Gun;
        gun->weaponData.weaponUpgradeData.properties = {{WeaponPropertyType::Range, Stat("gun-range", 8.0f)}};
        PerkData revive;
        revive.name = "Revive";
        revive.usageType = PerkUsageType::Multiple;
        revive.maxUsageCount = 3;
        perks->allPerks = {revive};
        // DataManager gets plain pointers while the unique_ptr members keep ownership, so the data
        // has to stay alive until TearDown registers nulls in its place.
        DataManager::Initialize(gameData.get(), nullptr, playerData.get(), nullptr, perks.get(), nullptr, nullptr,
                                {gun.get()}, {});

        BuildGround(30.0f);
        engine::Scene& scene = engine_->scene();
        cameraObject = &scene.CreateObject("Camera");
        cameraObject->AddComponent<engine::Camera>();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        cameras = &scene.CreateObject("CameraManager").AddComponent<CameraManager>();
    }
    void TearDown() override {
        // The joystick, the registered data and the pause flag are static and outlive the fixture,
        // so a value left in them would reach the next test in the same process.
        engine::Input::SetJoystick(engine::Vec2(0.0f));
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        GameManager::isGamePause = false;
        // The engine goes with the fixture's members after TearDown returns, so the scene still
        // exists while the data is freed. That is why the nulls are registered first.
        gun.reset();
        perks.reset();
        playerData.reset();
        gameData.reset();
    }

    static UpgradeProperty Stat(const std::string& id, float value) {
        UpgradeProperty p;
        p.uniqueID = id;
        p.initialValue = value;
        return p;
    }
    // Replaces the whole set of properties, so levels and increments put on the old entries are
    // lost. Call it before MakePlayer if the player is to start with these values.
    void SetPlayerStats(float health, float shield, float speed = 6.0f, float regeneration = 5.0f,
                        float shieldRegeneration = 2.0f) {
        using T = PlayerPropertyType;
        playerData->properties = {{T::PlayerHealth, Stat("p-health", health)},
                                 {T::PlayerHealthRegeneration, Stat("p-regen", regeneration)},
                                 {T::PlayerShield, Stat("p-shield", shield)},
                                 {T::PlayerShieldRegeneration, Stat("p-shield-regen", shieldRegeneration)},
                                 {T::PlayerSpeed, Stat("p-speed", speed)}};
    }

    // The fighting player, started by one frame.
    PlayerStates& MakePlayer(engine::Vec3 at = engine::Vec3(0.0f)) {
        // Each call overwrites animator, controller, states and manager, so after a second call
        // they refer to the newest player.
        engine::GameObject& p = engine_->scene().CreateObject("Player");
        p.SetTag("Player");
        p.transform().SetPosition(at);
        p.AddComponent<engine::NavMeshAgent>();
        // The animator poses its own object, so it sits on the model under the player.
        animator = &engine_->scene().CreateObject("Model", &p.transform()).AddComponent<engine::Animator>();
        controller = &p.AddComponent<PlayerController>();
        controller->m_Animator = animator;
        states = &p.AddComponent<PlayerStates>();
        states->FloatingText = number;
        states->ReviveFX = revival;
        manager = &p.AddComponent<PlayerManager>();
        // The references above are filled in before this frame because it is the one that starts
        // the components.
        engine_->Step();
        return *states;
    }

    // Lays a square at height 0 centred on the origin: a half of 30 puts its corners at -30 and
    // 30. The two triangles share the diagonal from a to c and run round in the same direction.
    // ASSERT_TRUE needs a method returning void, and on failure it leaves just this method, not
    // the caller.
    void BuildGround(float half) {
        engine::NavBuildInput input;
        const engine::Vec3 a{-half, 0.0f, -half}, b{half, 0.0f, -half}, c{half, 0.0f, half}, d{-half, 0.0f, half};
        input.ground.push_back({a, b, c});
        input.ground.push_back({a, c, d});
        ASSERT_TRUE(engine_->Get<engine::NavigationSystem>().Build(input).ok);
    }

    void Seconds(double s) { engine_->RunSeconds(s); }

    // Floating numbers still on screen.
    int Texts() const {
        int count = 0;
        for (const FloatingText* t : engine_->scene().FindAll<FloatingText>()) {
            // A destroyed object can still be found until the engine removes it, so those waiting
            // for removal are not counted.
            if (!t->gameObject().destroyPending()) ++count;
        }
        return count;
    }

    // Declared first and so destroyed last: the template references below are released while the
    // engine still exists.
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    engine::TemplateRef number;
    engine::TemplateRef revival;
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<PlayerData> playerData;
    std::unique_ptr<PerksData> perks;
    std::unique_ptr<Weapon> gun;
    // These point at objects the scene owns, and nothing here frees them. The last four stay null
    // until MakePlayer runs.
    engine::GameObject* cameraObject = nullptr;
    GameManager* game = nullptr;
    CameraManager* cameras = nullptr;
    engine::Animator* animator = nullptr;
    PlayerController* controller = nullptr;
    PlayerStates* states = nullptr;
    PlayerManager* manager = nullptr;
};
