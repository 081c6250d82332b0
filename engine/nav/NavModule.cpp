/*
 * Plugs navigation into the engine. NavModule hands out a record with two functions: RegisterOnce
 * for the component types and the state dump section, and Install, which gives an engine its
 * NavigationSystem and, where the engine has debug lines, a source for them. DumpNavigation looks
 * up the current engine at the time of the dump, so it depends on no state kept here.
 */
#include "engine/nav/NavModule.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

Json VectorJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// The section keeps the same keys without an engine or a navigation system: built is false, the
// counts are 0 and agents is an empty array.
Json DumpNavigation() {
    Engine* engine = Engine::CurrentOrNull();
    NavigationSystem* nav = engine ? engine->Find<NavigationSystem>() : nullptr;
    Json section = Json::object();
    section["built"] = nav && nav->built();
    section["polygons"] = nav ? nav->polygonCount() : 0;
    section["obstacles"] = nav ? nav->obstacleCount() : 0;
    Json agents = Json::array();
    if (nav) {
        for (const Ref<NavMeshAgent>& ref : nav->agents()) {
            const NavMeshAgent* agent = ref.get();
            if (!agent) continue;
            Json entry = Json::object();
            entry["object"] = agent->gameObject().name();
            entry["position"] = VectorJson(agent->transform().position());
            entry["destination"] = VectorJson(agent->destination());
            entry["state"] = agent->stateName();
            agents.push_back(std::move(entry));
        }
    }
    section["agents"] = std::move(agents);
    return section;
}

void RegisterOnce() {
    RegisterTypes<NavMeshAgent, NavMeshObstacle, NavMeshSettings, NavMeshSurface>();
    Automation::RegisterSection("nav", &DumpNavigation);
}

void Install(Engine& engine, EngineOptions&) {
    // The engine owns the system; the debug source below holds a plain reference to it and must
    // not be called after it is gone.
    NavigationSystem& nav = engine.Own(std::make_unique<NavigationSystem>(engine.time(), engine.random()));
    if (DebugLines* lines = engine.Find<DebugLines>())
        lines->AddSource("navigation", [&nav](std::vector<DebugLine>& out) { nav.AddDebugLines(out); });
}

}  // namespace

const EngineModule& NavModule() {
    static const EngineModule module{"nav", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
