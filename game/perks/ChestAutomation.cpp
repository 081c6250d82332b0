// The lucky room's chest in the state dump, and calls that open and close it.

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/perks/PerkChest.h"
#include "game/perks/PerksModule.h"

namespace {

using engine::Json;

// The scene's chest, shown or not.
PerkChest* SceneChest() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    const std::vector<PerkChest*> chests = running->scene().FindAll<PerkChest>(true);
    return chests.empty() ? nullptr : chests.front();
}

// "chest": its state and the lid's angle; null while there is no chest.
Json ChestSection() {
    const PerkChest* chest = SceneChest();
    if (!chest) return nullptr;
    const engine::GameObject* lidObject = chest->chestLid.get();
    const engine::Transform* lid = lidObject ? &lidObject->transform() : nullptr;
    return {{"isOpen", chest->isOpen},
            {"isOpening", chest->isOpening},
            {"lidAngle", lid ? Json(lid->localEulerAngles().x) : Json(nullptr)},
            {"active", chest->isActiveAndEnabled()}};
}

}  // namespace

void RegisterChestAutomation() {
    engine::Automation::RegisterSection("chest", ChestSection);
    // As the player walking in: only a shown, closed chest opens.
    engine::Automation::RegisterCall("PerkChest.Open", std::function<void()>([] {
                                         if (PerkChest* chest = SceneChest()) chest->OpenChest();
                                     }));
    engine::Automation::RegisterCall("PerkChest.Reset", std::function<void()>([] {
                                         if (PerkChest* chest = SceneChest()) chest->ResetFromScript();
                                     }));
}
