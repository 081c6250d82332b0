// What scripted runs may call on the level progression, and its part of the state dump.

#include "game/level/LevelModule.h"

#include "engine/runtime/Automation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ReflectFields.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/PathManager.h"

namespace {

using engine::Json;

// Gives a position as an array of three numbers in x, y, z order.
Json Vector(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Gives null for the whole section when there is no manager, which also guards the dereference
// below. With a manager but no current level, levelType and levelIndex are still present, as null,
// so readers find the same keys either way.
Json LevelSection() {
    if (LevelManager::IsInstanceNull()) return nullptr;
    const LevelManager& manager = *LevelManager::Instance();
    Json level = Json::object();
    const LevelData* data = manager.GetCurrentLevel();
    level["levelType"] = data ? Json(engine::EnumName(data->levelType)) : Json(nullptr);
    level["levelIndex"] = data ? Json(data->levelIndex) : Json(nullptr);
    engine::WriteContext writing;
    level["progress"] = engine::Codec<LevelProgress>::Write(manager.GetProgress(), writing);
    level["player"] = Vector(manager.GetPlayerPosition());
    level["isMoving"] = manager.IsMoving();
    Json nodes = Json::array();
    // Without a spawner the list stays an empty array. Null nodes are left out, so a position in
    // this list need not match the one in the spawner's.
    if (const LevelSpawner* spawner = manager.levelSpawner.get()) {
        for (const engine::GameObject* node : spawner->GetSpawnedNodes()) {
            if (node) nodes.push_back(node->name());
        }
    }
    level["nodes"] = std::move(nodes);
    return level;
}

// Runs the operation on the manager, or does nothing when there is none, so a scripted call made
// at such a time is ignored and not reported.
void OnManager(const std::function<void(LevelManager&)>& operation) {
    if (LevelManager* manager = LevelManager::Existing())
        operation(*manager);
}

}  // namespace

// Scripts use these names as text, so renaming one breaks the scripts that call it. The handlers
// look up the manager when they are called, not when they are registered, so registration may come
// before a manager exists and no pointer to an old one is kept.
void RegisterLevelAutomation() {
    using engine::Automation;
    Automation::RegisterSection("level", LevelSection);
    // The index is copied into the inner lambda and handed on as given, with no range check here.
    Automation::RegisterCall("LevelManager.SelectPath", std::function<void(int)>([](int index) {
                                 OnManager([index](LevelManager& m) { m.SelectPath(index); });
                             }));
    Automation::RegisterCall("LevelManager.ProgressToNext",
                             std::function<void()>([] { OnManager([](LevelManager& m) { m.ProgressToNext(); }); }));
    Automation::RegisterCall("LevelManager.SelectLeftPath",
                             std::function<void()>([] { OnManager([](LevelManager& m) { m.SelectLeftPath(); }); }));
    Automation::RegisterCall("LevelManager.SelectCenterPath",
                             std::function<void()>([] { OnManager([](LevelManager& m) { m.SelectCenterPath(); }); }));
    Automation::RegisterCall("LevelManager.SelectRightPath",
                             std::function<void()>([] { OnManager([](LevelManager& m) { m.SelectRightPath(); }); }));
}
