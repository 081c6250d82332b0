#include "engine/anim/AnimModule.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<Animator>();
}

void Install(Engine& engine, EngineOptions&) {
    engine.Own(std::make_unique<TweenSystem>(engine.time()));
}

}  // namespace

const EngineModule& AnimModule() {
    static const EngineModule module{"anim", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
