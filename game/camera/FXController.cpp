#include "game/camera/FXController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"

namespace {

constexpr float kTrailArcHeight = 2.0f;
// Frame times summed in floats may fall just short of the journey's length.
constexpr float kArrivalSlack = 1e-4f;

}  // namespace

float FXController::Progress() const {
    if (!begun_) return 0.0f;
    if (!travelling_ || travelDuration <= 0.0f) return 1.0f;
    return std::clamp(elapsedTime / travelDuration, 0.0f, 1.0f);
}

void FXController::OnEnable() {
    begun_ = false;
    travelling_ = false;
    elapsedTime = 0.0f;
    tweenTime_ = 0.0f;
}

void FXController::Update() {
    if (!begun_) {
        Begin();
        return;
    }
    if (travelling_) Step(engine::Time::Delta());
}

void FXController::Begin() {
    begun_ = true;
    engine::GameObject* player = playerTransform.get();
    // With no one to fly to, the trail has nothing to show.
    if (!player) {
        EffectPool::Retire(gameObject());
        return;
    }
    offset = engine::Vec3(0.0f, 2.0f, 0.0f);
    from_ = transform().position();
    to_ = player->transform().position();
    elapsedTime = 0.0f;
    tweenTime_ = 0.0f;
    travelling_ = true;
}

// The straight flight to where the player stood, pulled towards where it
// stands now, more so the further along, and lifted on a half sine.
void FXController::Step(float dt) {
    tweenTime_ += dt;
    const float p = tweenTime_ + kArrivalSlack >= travelDuration ? 1.0f : tweenTime_ / travelDuration;
    const float eased = curve.empty() ? p : curve.Evaluate(p);
    const engine::Vec3 straight = from_ + (to_ - from_) * eased;
    elapsedTime += dt;
    // Never past the end, where the arc would dip below the player.
    const float t = p >= 1.0f ? 1.0f : std::clamp(elapsedTime / travelDuration, 0.0f, 1.0f);
    engine::GameObject* player = playerTransform.get();
    const engine::Vec3 target = player ? player->transform().position() : to_;
    const engine::Vec3 aim = target + engine::kUp * (std::sin(t * std::numbers::pi_v<float>) * kTrailArcHeight);
    transform().SetPosition(straight + (aim - straight) * t);
    if (p < 1.0f) return;
    travelling_ = false;
    EffectPool::Retire(gameObject());
}
