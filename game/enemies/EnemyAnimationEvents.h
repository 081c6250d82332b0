#pragma once

#include <string_view>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

class EnemyAIController;

// On the object of an enemy model's animator: passes the attack clip's hit
// event on to the enemy that owns the model.
class EnemyAnimationEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override;

protected:
    void Awake() override;

private:
    engine::Ref<EnemyAIController> controller;
};
ENGINE_COMPONENT(EnemyAnimationEvents)
