/*
 * Gives loot tests a running engine in which enemies can be made, killed and searched for what
 * they left. A test calls MakeEnemy, then Kill, lets frames pass with Wait, and looks at the
 * result either in the automation dump, through Loot and ItemsOf, or in the scene, through Out.
 * SetUp describes the resources and hands them to DataManager before it creates the
 * ResourcesManager and runs the first frame. TearDown goes the other way, engine first and data
 * last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/camera/FXController.h"
#include "game/enemies/ResourceItemAnimation.h"

// An engine over the loot fixture (a loot item with its sparkle, a trail, a
// reward line and holder) with coins, gems and experience described, each
// with its own icon, a resources manager, the player, and enemies of a given
// worth made on request.
class LootRig : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored settings are cleared before the engine exists, so that nothing saved by an
        // earlier test can reach it.
        engine::StoredSettings::DeleteAll();
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/loot";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        item = content->LoadTemplate("templates/Item.json");
        trail = content->LoadTemplate("templates/Trail.json");
        line = content->LoadTemplate("templates/Line.json");
        holder = content->LoadTemplate("templates/Holder.json");
        for (const char* name : {"Coins", "Gems", "XP"}) {
            ResourcesTypes& described = data.Ressources.emplace_back();
            described.name = name;
            described.icon = engine::Sprite(std::string(name) + ".png");
        }
        // DataManager gets the address of this fixture's own data, which is why TearDown must
        // replace it with null before the fixture goes away.
        DataManager::Initialize(nullptr, &data, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        engine_->scene().CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
        player = &engine_->scene().CreateObject("Player");
        player->SetTag("Player");
        engine_->Step();
    }
    void TearDown() override {
        // The engine goes first, so that scene objects being destroyed can still reach the
        // resource data.
        engine_.reset();
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // Runs the frames of that many game seconds (a fixed 1/60 s each).
    void Wait(float seconds) { engine_->RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    // An enemy worth `worth` and `xp`, started, with health 100, its display
    // made of `lines` lines under a canvas group.
    EnemyAIController& MakeEnemy(std::vector<ResourceStock> worth, float xp, int lines = 2,
                                 engine::Vec3 at = engine::Vec3(0.0f)) {
        engine::GameObject& o = engine_->scene().CreateObject("Enemy");
        o.SetTag("Enemy");
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>();
        // The loot is filled in before the enemy's first frame below, so the components find their
        // templates, display and worth in place when they start.
        EnemyResourcesManager& loot = o.AddComponent<EnemyResourcesManager>();
        loot.ResourcesToGive = std::move(worth);
        loot.XPToGive = xp;
        loot.cargoTrailFX = trail;
        loot.resourceItemTemplate = item;
        loot._resourceContainer = line;
        loot._resourceContainerHolder = holder;
        engine::GameObject& display = engine_->scene().CreateObject("Display");
        display.transform().SetParent(&o.transform(), false);
        display.AddComponent<engine::UiRect>();
        display.AddComponent<engine::CanvasGroup>();
        loot._canvas = display;
        // The lines are made ahead and kept inactive, ready for the loot component to show. With
        // `lines` at 0 the list stays empty.
        for (int i = 0; i < lines; ++i) {
            engine::GameObject* shown = engine::Instantiate(line, at, engine::IdentityQuat());
            shown->transform().SetParent(&display.transform(), false);
            shown->SetActive(false);
            loot.resourcesUIObjects.emplace_back(*shown);
        }
        EnemyAIController& enemy = o.AddComponent<EnemyAIController>();
        engine_->Step();
        // Set after the first frame, so that nothing the enemy does as it starts can replace these
        // values.
        enemy.currentHealth = enemy.maxHealth = 100.0f;
        return enemy;
    }
    // The result is dereferenced unchecked, so the enemy must carry the loot component, as those
    // from MakeEnemy do.
    static EnemyResourcesManager& LootOf(EnemyAIController& enemy) {
        return *enemy.GetComponent<EnemyResourcesManager>();
    }
    // Ten times the health that MakeEnemy gives, so a single call is enough.
    static void Kill(EnemyAIController& enemy) { enemy.TakeDamage(1000.0f, false); }

    static engine::Json Loot() { return engine::Automation::Dump()["loot"]; }
    static int ItemsOf(const engine::Json& loot, const std::string& resource) {
        int n = 0;
        // Counts entries, not amounts: each match adds 1, so two Coins entries and one Gems entry
        // give 2 for "Coins".
        for (const engine::Json& entry : loot["items"]) n += entry["resource"] == resource;
        return n;
    }
    // Objects of that name out in the world: pooled copies at rest are not.
    std::vector<engine::GameObject*> Out(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* o : engine_->scene().ListedObjects()) {
            // Objects waiting to be destroyed can still be listed, so they are left out along with
            // the inactive ones.
            if (o->name() == name && o->activeInHierarchy() && !o->destroyPending()) found.push_back(o);
        }
        return found;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    // Declared after engine_, this would be destroyed before it if left to member order; the
    // explicit reset in TearDown prevents that.
    ResourcesData data;
    engine::GameObject* player = nullptr;
    engine::TemplateRef item;
    engine::TemplateRef trail;
    engine::TemplateRef line;
    engine::TemplateRef holder;
};
