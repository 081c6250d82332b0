// The loot in flight in the state dump.

#include "game/enemies/EnemiesModule.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/camera/FXController.h"
#include "game/enemies/ResourceItemAnimation.h"

namespace {

using engine::Json;

// Gives x, y and z as an array, for items and trails alike.
Json LootPositionOf(const engine::Component& c) {
    const engine::Vec3 p = c.transform().position();
    return Json::array({p.x, p.y, p.z});
}

// Names the four stages in which an item is on show. Idle and Done give null, which LootSection
// uses as its filter, so a new visible stage needs a case here or its items go missing from the
// dump.
const char* ItemStage(ResourceItemAnimation::Stage stage) {
    switch (stage) {
        case ResourceItemAnimation::Stage::Flying: return "flying";
        case ResourceItemAnimation::Stage::Bouncing: return "bouncing";
        case ResourceItemAnimation::Stage::Waiting: return "waiting";
        case ResourceItemAnimation::Stage::Fading: return "fading";
        default: return nullptr;
    }
}

// "loot": the loot items thrown and the trails flying to the player.
Json LootSection() {
    Json items = Json::array();
    Json trails = Json::array();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    // With no engine running, both lists are returned empty instead of being left out.
    if (engine) {
        for (const ResourceItemAnimation* item : engine->scene().FindAll<ResourceItemAnimation>()) {
            const char* stage = ItemStage(item->stage());
            // Drops items that have not been thrown or have already vanished, as well as those
            // about to be destroyed.
            if (!stage || item->gameObject().destroyPending()) continue;
            items.push_back({{"object", item->gameObject().name()},
                             {"resource", engine::EnumName(item->resourceType())},
                             {"state", stage},
                             {"position", LootPositionOf(*item)}});
        }
        for (const FXController* trail : engine->scene().FindAll<FXController>()) {
            // A trail counts only while it is travelling; one that is at rest has no progress
            // worth reporting.
            if (!trail->travelling() || trail->gameObject().destroyPending()) continue;
            trails.push_back({{"object", trail->gameObject().name()},
                              {"position", LootPositionOf(*trail)},
                              {"progress", trail->Progress()}});
        }
    }
    return {{"items", std::move(items)}, {"trails", std::move(trails)}};
}

}  // namespace

// Registers the function and not its result, so each request sees the loot as it is at that
// moment.
void RegisterLootAutomation() { engine::Automation::RegisterSection("loot", LootSection); }
