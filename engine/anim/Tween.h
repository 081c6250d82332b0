#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;
class TweenSystem;

// Handle to a value animation run by the current engine's tween system. A
// small value, safe to keep across frames: once the tween has completed or
// been killed (or its target destroyed) it reads as not active and every call
// on it does nothing.
//
//   Tweens::Fade(group, 0.0f, 0.3f).SetEase(Ease::InQuad).OnComplete([] { ... });
//
// The setters change the tween and return the same handle; delay, loops and
// ease changes after the tween has started apply only where they still can.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween&, const Tween&) = default;

    // Default: OutQuad (punches: Linear, the punch shape is its own motion).
    Tween SetEase(Ease ease) const;
    // The curve maps progress in [0, 1] (its time) to eased progress (its value).
    Tween SetEase(AnimationCurve curve) const;
    // Seconds before the start value is read and the tween begins; before it starts only.
    Tween SetDelay(float seconds) const;
    // Runs `loops` times, each from the start value to the end (-1: until
    // killed). Set it before the tween starts or joins a sequence; inside a
    // sequence an endless tween plays once. Sequences themselves do not loop.
    Tween SetLoops(int loops) const;
    // Runs on real time, unaffected by the time scale. Sequence steps follow their sequence.
    Tween SetUnscaled(bool unscaled = true) const;
    // Runs once, in the frame the end value is set. Not when killed or when its target dies.
    Tween OnComplete(std::function<void()> callback) const;

    // Ends the tween; with `complete`, first sets its end value and runs OnComplete.
    // Killing a sequence kills its steps.
    void Kill(bool complete = false) const;

protected:
    friend class TweenSystem;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    static TweenSystem* System();

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Tweens and pauses that play one after another, itself a tween. Steps are
// added before it starts (in the frame it is made); each tween added stops
// running on its own and plays when its turn comes, delay included, on the
// sequence's clock. A sequence takes a delay, OnComplete and unscaled time;
// it has no ease of its own.
//
//   Tweens::Sequence().Append(Tweens::Fade(group, 1, 0.3f)).AppendInterval(1).AppendCallback(Close);
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // After everything added so far.
    TweenSequence Append(Tween tween) const;
    // Starting with the step added last.
    TweenSequence Join(Tween tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;

private:
    friend class TweenSystem;
    explicit TweenSequence(Tween tween) : Tween(tween) {}
};

// Tweens on the current engine; with no engine they return an inactive handle.
namespace Tweens {

// Bound to `target` when one is given: the tween ends silently once it is destroyed.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration,
         const Object* target = nullptr);

// A tween of one value of `target` (up to three numbers), reached through a
// weak handle: it never touches the target once it is gone.
template <class T, class Get, class Set>
Tween Bound(T& target, Get get, Set set, Vec3 end, float duration) {
    const Ref<T> ref(target);
    return To(
        [ref, get] {
            T* t = ref.get();
            return t ? get(*t) : Vec3(0.0f);
        },
        [ref, set](const Vec3& v) {
            if (T* t = ref.get()) set(*t, v);
        },
        end, duration, &target);
}

// Bound to the transform's object.
Tween Move(Transform& transform, Vec3 worldPosition, float duration);
Tween MoveLocal(Transform& transform, Vec3 localPosition, float duration);
Tween Scale(Transform& transform, Vec3 localScale, float duration);

// Shakes the local scale away from its start and back to exactly the start:
// offset = punch * envelope(p) * sin(2 pi vibrato p) at progress p, so
// `vibrato` whole swings out and back. The first swing peaks at exactly
// start + punch; later swings shrink linearly towards 1 / vibrato of it by the
// end (one swing: out to +punch, back to -punch, home). The part of each swing
// below the start is scaled by `elasticity` (1: symmetric, 0: never below).
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

TweenSequence Sequence();

// Kills the tweens bound to that object or component (a transform's: its object).
void KillTweensOf(const Object& target, bool complete = false);
void KillTweensOf(const Transform& transform, bool complete = false);

}  // namespace Tweens

}  // namespace engine
