// The acid pools and explosive props in the state dump.

#include "game/enemies/EnemiesModule.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/ExplosiveProps.h"

namespace {

using engine::Json;

// The position is written as a plain array in the order x, y, z.
Json PositionOf(const engine::Component& c) {
    const engine::Vec3 p = c.transform().position();
    return Json::array({p.x, p.y, p.z});
}

const char* PropState(const ExplosiveProps& prop) {
    // Must be tested first: Explode leaves the triggered flag set, so a spent prop would otherwise
    // be reported as "triggered".
    if (prop.destroyed) return "destroyed";
    return prop.triggered() ? "triggered" : "ready";
}

// "hazards": the acid pools with their seconds of damage left, and the explosive props.
Json HazardsSection() {
    Json pools = Json::array();
    Json props = Json::array();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    // Without a running engine both arrays stay empty, but the section keeps its two keys.
    if (engine) {
        for (const AcidPool* pool : engine->scene().FindAll<AcidPool>()) {
            // Objects already waiting to be destroyed are left out, though the scene search still
            // finds them.
            if (pool->gameObject().destroyPending()) continue;
            pools.push_back({{"object", pool->gameObject().name()},
                             {"position", PositionOf(*pool)},
                             {"secondsLeft", pool->SecondsLeft()}});
        }
        for (const ExplosiveProps* prop : engine->scene().FindAll<ExplosiveProps>()) {
            if (prop->gameObject().destroyPending()) continue;
            // A mine with a 30 second delay that blew 12 seconds ago reads "destroyed" with
            // respawnIn 18; a ready prop or any bomb gives 0.
            props.push_back({{"object", prop->gameObject().name()},
                             {"type", engine::EnumName(prop->m_propsType)},
                             {"position", PositionOf(*prop)},
                             {"state", PropState(*prop)},
                             {"respawnIn", prop->SecondsUntilRespawn()}});
        }
    }
    return {{"acidPools", std::move(pools)}, {"explosives", std::move(props)}};
}

}  // namespace

// Hands over the function itself, so the scene is searched when the section is built and not at
// registration.
void RegisterHazardAutomation() { engine::Automation::RegisterSection("hazards", HazardsSection); }
