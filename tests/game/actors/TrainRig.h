/*
 * Builds a scene around one train so that tests can damage it, run frames and read back health,
 * bars, numbers and glow. SetUp creates the engine, hands the upgrade data to the static
 * DataManager, and only then adds the train and wires its references by hand. A test then calls
 * Step once to start the train and Wait to pass game time. The helpers below read the live scene,
 * so their answers hold for the current frame only. TearDown clears DataManager, since static
 * state would carry over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/economy/TrainData.h"
#include "game/flow/DataManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/ui/FloatingText.h"

// An engine with the train: health 100 and shield 10 from its upgrades, both
// bars with fills and labels, a glowing body, a warning light, floating
// numbers and effects from the train fixture, and the player. The train
// starts on the first Step.
class TrainRig : public ::testing::Test {
protected:
    void SetUp() override {
        // RAILGUARD_TEST_FIXTURES is a macro set by the build. The root decides which files the
        // relative paths below, such as templates/Number.json, are read from.
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/train";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        // The first number is the value at the starting level, the second the step between levels:
        // health starts at 100 with a step of 20.
        data.properties = {{TrainPropertyType::TrainHealth, Stat("train-health", 100.0f, 20.0f)},
                           {TrainPropertyType::TrainHealthRegeneration, Stat("train-health-regen", 2.0f, 1.0f)},
                           {TrainPropertyType::TrainShield, Stat("train-shield", 10.0f, 10.0f)},
                           {TrainPropertyType::TrainShieldRegeneration, Stat("train-shield-regen", -1.0f, 1.0f)}};
        // DataManager gets the train data by address. This comes before the train is added, so the
        // data is in place whenever the train reads it.
        DataManager::Initialize(nullptr, nullptr, nullptr, &data, nullptr, nullptr, nullptr, {}, {});
        glow = content->Load<engine::MaterialAsset>("data/materials/Glow.json");

        engine::Scene& scene = engine_->scene();
        engine::GameObject& object = scene.CreateObject("Train");
        object.SetTag("Train");
        train = &object.AddComponent<TrainStates>();
        // The bars and the two labels are separate root objects, while the body and the warning
        // light below are children of the train.
        train->healthSlider = &MakeBar("Health Bar");
        train->shieldSlider = &MakeBar("Shield Bar");
        train->currentHealthText = &scene.CreateObject("Health Label").AddComponent<engine::UiText>();
        train->currentShieldText = &scene.CreateObject("Shield Label").AddComponent<engine::UiText>();
        engine::GameObject& body = scene.CreateObject("Body", &object.transform());
        engine::MeshRenderer& renderer = body.AddComponent<engine::MeshRenderer>();
        renderer.mesh = "Cube";
        // The body shares the loaded glow asset. Emission() reads through the renderer instead, so
        // it shows what the body is drawn with.
        renderer.sharedMaterials = {glow};
        train->trainBodyMaterial = &renderer;
        train->warningLight = &scene.CreateObject("Warning Light", &object.transform()).AddComponent<engine::Light>();
        train->FloatingText = content->LoadTemplate("templates/Number.json");
        train->healFX = content->LoadTemplate("templates/Heal.json");
        train->DeathFX = content->LoadTemplate("templates/Effect.json");

        engine::GameObject& fighter = scene.CreateObject("Player");
        fighter.SetTag("Player");
        player = &fighter.AddComponent<PlayerStates>();
        // Tests pass these two rooms to RoomManager, and the room type is the only thing set to
        // tell them apart.
        repairRoom.roomType = RoomType::Repair;
        combatRoom.roomType = RoomType::Combat;
    }
    void TearDown() override {
        // Replaces the address of data with null before that member is destroyed with the fixture.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // Builds one upgradable value; fields not set here keep their defaults.
    static UpgradeProperty Stat(const std::string& id, float initial, float step) {
        UpgradeProperty p;
        p.uniqueID = id;
        p.initialValue = initial;
        p.valueAdditioner = step;
        return p;
    }

    // Makes a slider with a child as its fill. The rect and the image sit on the same child,
    // because HealthFill and ShieldFill go from fillRect to the image beside it.
    engine::Slider& MakeBar(const std::string& name) {
        engine::GameObject& bar = engine_->scene().CreateObject(name);
        bar.AddComponent<engine::UiRect>();
        engine::Slider& slider = bar.AddComponent<engine::Slider>();
        engine::GameObject& fill = engine_->scene().CreateObject("Fill", &bar.transform());
        slider.fillRect = &fill.AddComponent<engine::UiRect>();
        fill.AddComponent<engine::UiImage>();
        return slider;
    }

    // Runs the frames of that many game seconds (a fixed 1/60 s each).
    void Wait(float seconds) { engine_->RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    // The texts of the floating numbers that are up now, oldest first.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> texts;
        for (const FloatingText* number : engine_->scene().FindAll<FloatingText>()) {
            // A destroyed object can still be found until its removal is carried out, so one
            // marked for destruction is left out.
            if (number->gameObject().destroyPending()) continue;
            const engine::UiText* label = number->gameObject().GetComponentInChildren<engine::UiText>(true);
            // A number without a label adds an empty string, so the size of the list still equals
            // the count of numbers.
            texts.push_back(label ? label->text : "");
        }
        return texts;
    }
    // Counts through mesh renderers, so an object of that name without one is not counted. The
    // comparison adds 1 for a match and 0 otherwise.
    int CountObjects(const std::string& name) const {
        int count = 0;
        for (const engine::MeshRenderer* r : engine_->scene().FindAll<engine::MeshRenderer>())
            count += r->gameObject().name() == name && !r->gameObject().destroyPending();
        return count;
    }
    // Dereferences without a check: the slider must come from MakeBar, which gives the fill its
    // image.
    engine::UiImage& HealthFill() const { return *train->healthSlider->fillRect->GetComponent<engine::UiImage>(); }
    engine::UiImage& ShieldFill() const { return *train->shieldSlider->fillRect->GetComponent<engine::UiImage>(); }
    engine::Color Emission() const {
        return train->trainBodyMaterial->materials().front().GetColor("_EmissionColor");
    }

    // Owns the scene and so the objects behind the raw pointers below, which must not be used once
    // it is gone.
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    // Lives in the fixture because DataManager is given its address for the length of a test.
    TrainData data;
    engine::MaterialAsset* glow = nullptr;
    TrainStates* train = nullptr;
    PlayerStates* player = nullptr;
    RoomData repairRoom;
    RoomData combatRoom;
};
