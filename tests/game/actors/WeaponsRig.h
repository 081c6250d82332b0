/*
 * Sets up an engine, game data and two weapons, and offers helpers to add a player and enemies and
 * to observe shots. SetUp loads the templates, builds the data and weapons from them, registers
 * everything with the static DataManager and then adds the manager objects. MakePlayer and
 * MakeEnemy each run one frame, so the order of those calls decides what is in range when. Shots
 * looks at projectiles in flight, while ShotSounds and Plays count in the audio history. TearDown
 * clears the static state before it frees the data that state points to.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/actors/Projectile.h"
#include "game/actors/Weapon.h"
#include "game/actors/WeaponsManager.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesData.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StorageManager.h"

// An engine over the weapons fixture (enemies on layer 8, a pooled bullet
// template), a gun (damage 30, 4 shots a second, range 10, push 6) and a
// shotgun (damage 20, 2 a second, range 6, a burst of 5, price 300 coins),
// both with damage levels still to gain,
// the three resources, the sound manager, and on request the player carrying
// the weapons manager with a model, muzzle and spawn point per weapon.
class WeaponsRig : public ::testing::Test {
protected:
    static constexpr int kEnemyLayer = 8;
    // Both weapons play this clip, and ShotSounds finds shots by its path, so a count does not say
    // which weapon fired.
    static inline const engine::AudioClip kShot{"sounds/Shot.wav"};

    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/weapons";
        // Passed on here, so a test that wants a folder must set the member before this runs.
        options.dataDir = dataDir;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        catalogue = content->Load<EnemiesData>("data/Enemies.json");
        shell = content->LoadTemplate("templates/Enemy.json");
        // Must be loaded before the MakeWeapon calls below, which put it into each weapon as the
        // projectile.
        bullet = content->LoadTemplate("templates/Bullet.json");

        gameData = std::make_unique<GameData>();
        playerData = std::make_unique<PlayerData>();
        resources = std::make_unique<ResourcesData>();
        for (const char* name : {"Coins", "Gems", "XP"}) resources->Ressources.emplace_back().name = name;
        // Needs playerData to exist, as it writes into it.
        SetMaxTargets(1.0f);
        gun = MakeWeapon(eWeapon::Gun, 30.0f, 4.0f, 10.0f, 6.0f);
        // The last argument is the push: the shotgun has none, so switching to it must bring the
        // loaded push from 6 to 0.
        shotgun = MakeWeapon(eWeapon::Shotgun, 20.0f, 2.0f, 6.0f, 0.0f);
        shotgun->weaponData.hasBurst = true;
        // A burst splits the damage of a target: 10 for one target over 5 projectiles makes 2
        // each.
        shotgun->weaponData.projectileCount = 5;
        shotgun->weaponData.burstOffest = 1;
        shotgun->weaponData.requiredResources = {{ResourceType::Coins, 300}};
        // DataManager gets plain pointers and the fixture keeps ownership. It is filled before the
        // manager components below are added.
        DataManager::Initialize(gameData.get(), resources.get(), playerData.get(), nullptr, nullptr, nullptr,
                                catalogue, {gun.get(), shotgun.get()}, {});

        engine::Scene& scene = engine_->scene();
        scene.CreateObject("StorageManager").AddComponent<StorageManager>();
        scene.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
        engine::GameObject& sound = scene.CreateObject("SoundManager");
        sounds = &sound.AddComponent<SoundManager>();
        sounds->MusicSource = &sound.AddComponent<engine::AudioSource>();
        sounds->SoundEffects.Set(eSounds::Buy, SoundData{engine::AudioClip("sounds/Buy.wav"), 0.5f});
        // A fixed seed makes the random numbers the same on each run, so a failure can be
        // repeated.
        engine::Random::Source().Seed(11);
    }
    void TearDown() override {
        // The pointers are dropped first, as the resets below free what they point to.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        // A static flag: left on by one test, it would still be on in the next.
        GameManager::isGamePause = false;
        gun.reset();
        shotgun.reset();
        resources.reset();
        playerData.reset();
        gameData.reset();
    }

    // Levels start at 1, so the default maximum of 10 leaves 9 to gain. No step is set, so the
    // value stays at its initial one on higher levels, and tests can change a level without
    // changing a stat.
    static UpgradeProperty Stat(const std::string& id, float value, int maxLevel = 10) {
        UpgradeProperty p;
        p.uniqueID = id;
        p.initialValue = value;
        p.defaultMaxLevel = maxLevel;
        return p;
    }
    std::unique_ptr<Weapon> MakeWeapon(eWeapon type, float damage, float fireRate, float range, float push) {
        auto weapon = std::make_unique<Weapon>();
        WeaponData& data = weapon->weaponData;
        // The weapon's name goes into the stat ids, such as Gun-damage next to Shotgun-damage, to
        // keep the two weapons' stats apart.
        const std::string id = engine::EnumName(type);
        data.weapon = type;
        data.projectile = bullet;
        data.speed = 40.0f;
        data.weaponSound = kShot;
        data.audioPitch = 0.6f;
        data.canUpgradeDamage = true;  // levels to gain: no bonus damage
        using T = WeaponPropertyType;
        // The order matters: a shooting test removes the range stat by its position, index 2.
        data.weaponUpgradeData.properties = {{T::Damage, Stat(id + "-damage", damage)},
                                             {T::Firerate, Stat(id + "-rate", fireRate)},
                                             {T::Range, Stat(id + "-range", range)},
                                             {T::Push, Stat(id + "-push", push)},
                                             {T::PassiveDamage, Stat(id + "-burn", 0.0f)}};
        return weapon;
    }
    void SetMaxTargets(float count) {
        // Replaces the player's whole property list. A test that calls this with the player
        // already running follows it with PlayerStates::TriggerStatChange, so the manager takes up
        // the new count.
        playerData->properties = {{PlayerPropertyType::PlayerMaxTargets, Stat("p-targets", count)}};
    }

    // The player at the origin with the weapons manager, started by one frame;
    // `prepare` runs on the object before that frame.
    WeaponsManager& MakePlayer(const std::function<void(engine::GameObject&)>& prepare = {}) {
        engine::GameObject& p = engine_->scene().CreateObject("Player");
        p.SetTag("Player");
        std::vector<WeaponsObjects> models;
        // Fixes the order of the models: index 0 is the gun and index 1 the shotgun, and tests
        // rely on these positions.
        for (eWeapon type : {eWeapon::Gun, eWeapon::Shotgun}) {
            engine::GameObject& model = engine_->scene().CreateObject(engine::EnumName(type) + " Model", &p.transform());
            engine::GameObject& muzzle = engine_->scene().CreateObject("Muzzle", &model.transform());
            engine::ParticleSystem& flash = muzzle.AddComponent<engine::ParticleSystem>();
            // No steady stream, only a burst of 6, so particles at the muzzle mean that it was
            // fired.
            flash.rate = 0.0f;
            flash.burstCount = 6;
            engine::GameObject& spawn = engine_->scene().CreateObject("Spawn Point", &model.transform());
            // The player stands at the origin, so shots start 1 up and 0.5 forward of it.
            spawn.transform().SetPosition(engine::Vec3(0.0f, 1.0f, 0.5f));
            models.push_back({type, &model, &flash, &spawn});
        }
        // Runs before the manager is added, so components such as PlayerStates or PlayerController
        // are already beside it when it is created.
        if (prepare) prepare(p);
        // The data it reads on creation is there; its models are set before its first frame.
        weapons = &p.AddComponent<WeaponsManager>();
        // A bit mask, not a layer number: 1 << 8 is 256, the bit of layer 8 where the enemies are.
        weapons->enemyLayer = 1 << kEnemyLayer;
        weapons->availableWeaponsObjects = models;
        // The manager was created without models, so the current weapon's object and values are
        // applied again now that they are set.
        weapons->UpdateWeaponObject();
        weapons->UpdateWeaponStates(weapons->currentWeapon.get());
        engine_->Step();
        return *weapons;
    }

    // A started enemy, marker and all.
    EnemyAIController& MakeEnemy(engine::Vec3 at, const std::string& name = "Enemy") {
        // Each call also moves the whole game on by one frame. Enemies made one after another are
        // therefore a frame apart in age, and a player already there may react to the first before
        // the second exists.
        engine::GameObject* made = engine::Instantiate(shell, at, engine::IdentityQuat());
        made->SetName(name);
        EnemyAIController* enemy = made->GetComponent<EnemyAIController>();
        enemy->enemyVariant = EnemyVariant::Zombie_Melee;
        engine::GameObject& marker = engine_->scene().CreateObject("Targeted", &made->transform());
        marker.AddComponent<engine::CanvasGroup>();
        // Set before the frame that starts the enemy, so the marker is there from its first
        // update.
        enemy->_targetedImage = &marker;
        engine_->Step();
        return *enemy;
    }

    // The player's shots in flight.
    std::vector<Projectile*> Shots() const {
        std::vector<Projectile*> shots;
        for (Projectile* p : engine_->scene().FindAll<Projectile>()) {
            // Bullets are pooled, so used ones can stay in the scene. Released, inactive and enemy
            // projectiles are left out; a test can also hide a shot from this list by deactivating
            // its object.
            if (p->isPlayerProjectile && !p->released() && p->gameObject().activeInHierarchy()) shots.push_back(p);
        }
        return shots;
    }
    // Shot sounds heard so far.
    int ShotSounds() const {
        int count = 0;
        for (const auto& played : engine_->Get<engine::AudioDevice>().history()) count += played.clip == kShot.path();
        return count;
    }
    int Plays(const std::string& clip) const {
        int count = 0;
        for (const auto& played : engine_->Get<engine::AudioDevice>().history()) count += played.clip == clip;
        return count;
    }

    void Seconds(double s) { engine_->RunSeconds(s); }

    std::filesystem::path dataDir;  // the stored settings live in memory unless a test sets a folder before SetUp
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    EnemiesData* catalogue = nullptr;
    engine::TemplateRef shell;
    engine::TemplateRef bullet;
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<PlayerData> playerData;
    std::unique_ptr<ResourcesData> resources;
    // DataManager holds the bare pointer while a test runs; TearDown frees the weapon after
    // clearing it there.
    std::unique_ptr<Weapon> gun;
    std::unique_ptr<Weapon> shotgun;
    SoundManager* sounds = nullptr;
    // Null until MakePlayer has run.
    WeaponsManager* weapons = nullptr;
};
