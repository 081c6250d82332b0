#pragma once

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"

// The loot trail of a dead enemy: it flies to the player in `travelDuration`
// along an arc, following the player as it moves, and goes once there.
// Trails are lent by the effect pool; each lending starts in its first update,
// once its maker has given it the player.
class FXController : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerTransform;
    float travelDuration = 1.0f;
    engine::AnimationCurve curve;  // empty: straight in time
    engine::Vec3 offset{0.0f};
    float elapsedTime = 0.0f;
    float cargoTransported = 0.0f;

    bool travelling() const { return travelling_; }
    // The share of the journey done, 0 to 1.
    float Progress() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Begin();
    void Step(float dt);

    bool begun_ = false;
    bool travelling_ = false;
    engine::Vec3 from_{0.0f};
    engine::Vec3 to_{0.0f};  // where the player stood when it set off
    float tweenTime_ = 0.0f;
};
ENGINE_COMPONENT(FXController, playerTransform, travelDuration, curve, offset, cargoTransported)
