/*
 * Plays a loot item's throw as a small state machine: Play starts the flight, Update advances the
 * stage by elapsed time, and each stage resets the clock for the next. From Fading on a tween
 * takes over, and its callback ends in Vanish, which returns the item to the pool. With the
 * default settings a throw lasts about 2.8 seconds.
 */
#include "game/enemies/ResourceItemAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Easing.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "game/core/EffectPool.h"
#include "game/economy/ResourcesManager.h"

namespace {

constexpr float kSparkleLife = 1.5f;

// A factor for one throw, so items thrown together do not move in step: a jump height of 4 becomes
// 3.2 to 4.8, and a fall of 0.8 seconds becomes 0.64 to 0.96.
float Spread() { return engine::Random::Range(0.8f, 1.2f); }

}  // namespace

void ResourceItemAnimation::Awake() { scale_ = transform().localScale(); }

// Idle makes Update do nothing until Play is called.
void ResourceItemAnimation::OnEnable() {
    stage_ = Stage::Idle;
    elapsed_ = 0.0f;
    bounce_ = 0;
}

// A pulse left running would reach its callback and retire the item, perhaps after it had been
// lent again.
void ResourceItemAnimation::OnDisable() { pulse_.Kill(); }

void ResourceItemAnimation::Play(ResourceType type, engine::Vec3 direction, float distance) {
    type_ = type;
    if (engine::Transform* icon = transform().GetChild(0)) {
        if (engine::UiImage* image = icon->gameObject().GetComponent<engine::UiImage>()) {
            image->sprite = ResourcesManager::GetIcon(type);
        }
    }
    // Works on a copy, so the random factors start from the tuned settings each time and do not
    // build up over repeated throws.
    drawn_ = settings;
    drawn_.jumpHeight = settings.jumpHeight * Spread();
    drawn_.fallDuration = settings.fallDuration * Spread();
    pulse_.Kill();
    scale_ = transform().localScale();
    _startPosition = transform().position();
    _groundY = _startPosition.y;
    // The direction is not normalised here, so its length scales the distance. Any vertical part
    // is dropped on the next line, as the starting height is taken as the ground.
    _targetPosition = _startPosition + direction * distance;
    _targetPosition.y = _groundY;
    elapsed_ = 0.0f;
    bounce_ = 0;
    stage_ = Stage::Flying;
}

void ResourceItemAnimation::Update() {
    const float dt = engine::Time::Delta();
    switch (stage_) {
        case Stage::Flying: Fly(dt); break;
        case Stage::Bouncing: Bounce(dt); break;
        case Stage::Waiting:
            elapsed_ += dt;
            if (elapsed_ >= drawn_.waitBeforeBounceDuration) Pulse();
            break;
        default: break;
    }
}

void ResourceItemAnimation::SetHeight(float height) {
    engine::Vec3 p = transform().position();
    p.y = height;
    transform().SetPosition(p);
}

// Along a half sine from the body to the spot on the ground.
void ResourceItemAnimation::Fly(float dt) {
    // With a fall of 0.8 seconds and a height of 4, the item is halfway and 4 above the ground at
    // 0.4 seconds. The step that reaches the full duration goes on below and snaps to the target,
    // hiding any overshoot of the sine. A duration of zero lands at once.
    if (elapsed_ < drawn_.fallDuration) {
        elapsed_ += dt;
        const float u = drawn_.fallDuration > 0.0f ? elapsed_ / drawn_.fallDuration : 1.0f;
        const float along = std::clamp(u, 0.0f, 1.0f);
        engine::Vec3 p = _startPosition + (_targetPosition - _startPosition) * along;
        p.y = _groundY + drawn_.jumpHeight * std::sin(u * std::numbers::pi_v<float>);
        transform().SetPosition(p);
        if (elapsed_ < drawn_.fallDuration) return;
    }
    transform().SetPosition(_targetPosition);
    elapsed_ = 0.0f;
    stage_ = Stage::Bouncing;
}

// With the defaults the first bounce peaks at 1.0 after 0.2 seconds, the second at 0.5 after 0.15.
// A zero duration skips the division and ends that bounce.
void ResourceItemAnimation::Bounce(float dt) {
    const float height = bounce_ == 0 ? drawn_.bounceHeight1 : drawn_.bounceHeight2;
    const float duration = bounce_ == 0 ? drawn_.bounceDuration1 : drawn_.bounceDuration2;
    elapsed_ += dt;
    if (elapsed_ < duration) {
        SetHeight(_groundY + height * std::sin(elapsed_ / duration * std::numbers::pi_v<float>));
        return;
    }
    SetHeight(_groundY);
    elapsed_ = 0.0f;
    if (++bounce_ == 2) stage_ = Stage::Waiting;
}

void ResourceItemAnimation::Pulse() {
    // Leaving Waiting at once keeps the next update from starting a second pulse.
    stage_ = Stage::Fading;
    const float half = drawn_.finalScaleDuration * 0.5f;
    // The callback holds a ref instead of a bare pointer, so it does nothing if the item is gone
    // by then.
    const engine::Ref<ResourceItemAnimation> self(*this);
    pulse_ = engine::Tweens::Sequence()
                 .Append(engine::Tweens::Scale(transform(), scale_ * drawn_.finalScaleAmount, half)
                             .SetEase(engine::Ease::InQuad))
                 .Append(engine::Tweens::Scale(transform(), scale_, half).SetEase(engine::Ease::OutQuad))
                 .AppendCallback([self] {
                     if (ResourceItemAnimation* item = self.get()) item->Vanish();
                 });
}

void ResourceItemAnimation::Vanish() {
    stage_ = Stage::Done;
    engine::Transform* icon = transform().GetChild(0);
    // The sparkle appears at the icon, or at the item itself when it has no child. It is spawned
    // before the item is retired, while the position still holds.
    const engine::Vec3 at = icon ? icon->position() : transform().position();
    EffectPool::Spawn(starExplosionTemplate, at, engine::IdentityQuat(), kSparkleLife);
    EffectPool::Retire(gameObject());
}
