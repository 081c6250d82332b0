/*
 * Sets physics up for an engine. Registration announces the component types and the "physics"
 * automation section; installation gives the engine its own PhysicsWorld and, where it has a
 * DebugLines, a source of collider outlines. The section looks up the current engine and its world
 * each time it is asked.
 */
#include "engine/physics/PhysicsModule.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

Json VectorJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// "physics": the world's size, its contacts at the last step, and every active body.
Json DumpPhysics() {
    Engine* engine = Engine::CurrentOrNull();
    PhysicsWorld* world = engine ? engine->Find<PhysicsWorld>() : nullptr;
    // Null tells a missing world apart from an empty one, which has zero counts and no bodies.
    if (!world) return Json(nullptr);
    Json bodies = Json::array();
    for (const Rigidbody* body : engine->scene().FindAll<Rigidbody>()) {
        if (!body->isActiveAndEnabled()) continue;
        bodies.push_back({{"object", body->gameObject().name()},
                          {"position", VectorJson(body->transform().position())},
                          {"velocity", VectorJson(body->velocity())},
                          {"kinematic", body->isKinematic}});
    }
    return {{"colliders", world->colliderCount()},
            {"triggerContacts", world->triggerContactCount()},
            {"collisions", world->collisionCount()},
            {"bodies", std::move(bodies)}};
}

void RegisterOnce() {
    RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody, ConstantForce>();
    Automation::RegisterSection("physics", &DumpPhysics);
}

void Install(Engine& engine, EngineOptions&) {
    PhysicsWorld& world = engine.Own(std::make_unique<PhysicsWorld>());
    // Looked up once, at installation: a DebugLines the engine gets later has no collider source.
    // The source keeps a reference to the world, so it must not be called after the world is gone.
    if (DebugLines* lines = engine.Find<DebugLines>())
        lines->AddSource("colliders", [&world](std::vector<DebugLine>& out) { world.AddDebugLines(out); });
}

}  // namespace

const EngineModule& PhysicsModule() {
    // Made on the first call; every caller gets the same object.
    static const EngineModule module{"physics", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
