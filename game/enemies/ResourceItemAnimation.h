#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/economy/ResourceType.h"

// How a loot item jumps out, bounces and goes.
struct AnimationSettings {
    float jumpHeight = 4.0f;
    float bounceHeight1 = 1.0f;
    float bounceHeight2 = 0.5f;
    float fallDuration = 0.8f;
    float bounceDuration1 = 0.4f;
    float bounceDuration2 = 0.3f;
    float waitBeforeBounceDuration = 1.0f;
    float finalScaleDuration = 0.3f;
    float finalScaleAmount = 0.8f;
};
ENGINE_RECORD(AnimationSettings, jumpHeight, bounceHeight1, bounceHeight2, fallDuration, bounceDuration1,
              bounceDuration2, waitBeforeBounceDuration, finalScaleDuration, finalScaleAmount)

// A loot item thrown by a dying enemy, only for show: it arcs to a spot on the
// ground, bounces twice, waits, pulses and leaves a sparkle. Items are lent by
// the effect pool; each lending starts afresh with Play.
class ResourceItemAnimation : public engine::Component {
public:
    enum class Stage { Idle, Flying, Bouncing, Waiting, Fading, Done };

    AnimationSettings settings;
    engine::TemplateRef starExplosionTemplate;

    // Shows `type`'s icon and throws the item `distance` along `direction`.
    void Play(ResourceType type, engine::Vec3 direction, float distance);

    Stage stage() const { return stage_; }
    ResourceType resourceType() const { return type_; }
    engine::Vec3 targetPosition() const { return _targetPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Fly(float dt);
    void Bounce(float dt);
    void Pulse();
    void Vanish();
    void SetHeight(float height);

    AnimationSettings drawn_;  // this throw's, drawn from `settings`
    ResourceType type_ = ResourceType::Coins;
    Stage stage_ = Stage::Idle;
    engine::Vec3 _startPosition{0.0f};
    engine::Vec3 _targetPosition{0.0f};
    float _groundY = 0.0f;
    float elapsed_ = 0.0f;
    int bounce_ = 0;
    engine::Vec3 scale_{1.0f};
    engine::Tween pulse_;
};
ENGINE_COMPONENT(ResourceItemAnimation, settings, starExplosionTemplate)
