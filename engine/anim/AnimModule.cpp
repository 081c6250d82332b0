/*
 * Plugs animation into the engine: one function registers the component and asset types with the
 * clip name check, the other gives an engine its own tween system and clip library.
 */
#include "engine/anim/AnimModule.h"

#include <memory>

#include "engine/anim/AnimationClipData.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ContentRules.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<Animator, AnimationClipSet>();
    ContentRules::Register("animation clip names", &AnimationClipLibrary::CheckNames);
}

void Install(Engine& engine, EngineOptions&) {
    engine.Own(std::make_unique<TweenSystem>(engine.time()));
    engine.Own(std::make_unique<AnimationClipLibrary>(engine));
}

}  // namespace

const EngineModule& AnimModule() {
    // Built on the first call; later calls return the same object.
    static const EngineModule module{"anim", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
