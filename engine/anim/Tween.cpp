/*
 * Lets game code make and steer tweens through small handles. A handle is an index and a
 * generation; its calls look up the current engine's TweenSystem and then the slot, and without
 * either they do nothing and still return the handle, so chains need no checks. The functions in
 * Tweens wrap a property in a getter and a setter and pass them to the system with the id of the
 * object they act for. By that id the system ends the tween once the object is gone, and
 * KillTweensOf finds it.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/anim/TweenSeconds.h"
#include "engine/anim/TweenSystem.h"

namespace engine {

// ---- Handles ------------------------------------------------------------------

TweenSystem* Tween::System() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<TweenSystem>() : nullptr;
}

bool Tween::IsActive() const {
    const TweenSystem* system = System();
    return system && system->IsActive(*this);
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSystem* system = System()) {
        if (TweenSystem::Slot* s = system->Find(*this)) {
            // Takes effect at the next value even in a running tween. Progress is kept, so the
            // value may jump to where the new ease has it. Clearing useCurve matters because a
            // curve set earlier would otherwise win.
            s->ease = ease;
            s->useCurve = false;
        }
    }
    return *this;
}

Tween Tween::SetEase(AnimationCurve curve) const {
    if (TweenSystem* system = System()) {
        if (TweenSystem::Slot* s = system->Find(*this)) {
            s->curve = std::move(curve);
            s->useCurve = true;
        }
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Slot* s = system->Find(*this);
        const TweenSystem::Slot* owner = s ? system->Find(s->owner) : nullptr;
        // A sequence that has laid out its steps has counted this one's delay.
        if (s && !s->started && !(owner && owner->laidOut)) s->delay = TweenSeconds(seconds);
    }
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Slot* s = system->Find(*this);
        if (s && !s->started && !s->owner.index_ && s->kind != TweenSystem::Kind::Sequence) {
            // Any negative count becomes -1, endless, and 0 becomes 1. Steps of a sequence are
            // refused above because their length may already be part of its layout.
            s->loops = loops < 0 ? -1 : std::max(loops, 1);
        }
    }
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (TweenSystem* system = System()) {
        // Allowed at any time, since the update picks the clock frame by frame; time already
        // counted stays.
        if (TweenSystem::Slot* s = system->Find(*this)) s->unscaled = unscaled;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSystem* system = System()) {
        // There is one callback for each tween, so a second call replaces the first.
        if (TweenSystem::Slot* s = system->Find(*this)) s->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenSystem* system = System()) system->Kill(*this, complete);
}

TweenSequence TweenSequence::Append(Tween tween) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Tween;
        step.tween = tween;
        // From here on the sequence drives the tween. When the system refuses the step, the tween
        // is left as it was and the chain goes on without it.
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

TweenSequence TweenSequence::Join(Tween tween) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Tween;
        step.tween = tween;
        // Starts with the step before it. After an Append of 0.3 s, a Join of 0.5 s also starts at
        // 0, and the next Append starts at 0.5, when the longer one is over.
        step.join = true;
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Interval;
        // An interval does nothing when it is reached; its length only pushes back the steps
        // appended after it.
        step.length = TweenSeconds(seconds);
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Callback;
        step.callback = std::move(callback);
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

// ---- Tweens on the current engine -------------------------------------------

namespace {

// The same lookup as Tween::System, which is protected and so out of reach for these free
// functions.
TweenSystem* CurrentSystem() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<TweenSystem>() : nullptr;
}

// Accessors that reach `target` through a weak handle, so a tween never
// touches it once it is gone.
template <class T, class Get, class Set>
std::pair<TweenSystem::Getter, TweenSystem::Setter> Accessors(T& target, Get get, Set set) {
    // The lambdas hold the weak handle, not the reference, because they outlive this call. The
    // zero the getter falls back to is only a placeholder: the system checks the target's id
    // before it reads or writes.
    const Ref<T> ref(target);
    return {[ref, get] {
                T* t = ref.get();
                return t ? get(*t) : Vec3(0.0f);
            },
            [ref, set](const Vec3& v) {
                if (T* t = ref.get()) set(*t, v);
            }};
}

template <class T, class Get, class Set>
Tween BoundTo(T& target, Get get, Set set, Vec3 end, float duration) {
    TweenSystem* system = CurrentSystem();
    if (!system) return {};
    auto [getter, setter] = Accessors(target, get, set);
    // The id passed here is that of the object the accessors reach, so the tween ends with that
    // object.
    return system->To(std::move(getter), std::move(setter), end, duration, target.id());
}

}  // namespace

namespace Tweens {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration, const Object* target) {
    TweenSystem* system = CurrentSystem();
    // Empty functions must be caught here: once wrapped in the lambdas below they would look
    // callable to the system's own check.
    if (!system || !get || !set) return {};
    // The system works on Vec3 only, so a single number travels in x and the other two stay zero.
    return system->To([get = std::move(get)] { return Vec3(get(), 0.0f, 0.0f); },
                      [set = std::move(set)](const Vec3& v) { set(v.x); }, Vec3(end, 0.0f, 0.0f), duration,
                      target ? target->id() : ObjectId{});
}

Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration,
         const Object* target) {
    TweenSystem* system = CurrentSystem();
    if (!system) return {};
    return system->To(std::move(get), std::move(set), end, duration, target ? target->id() : ObjectId{});
}

Tween Move(Transform& transform, Vec3 worldPosition, float duration) {
    // The accessors go through the object and ask for its transform at each call. The start
    // position is not read here but when the tween begins, after any delay or earlier steps.
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetPosition(v); }, worldPosition, duration);
}

Tween MoveLocal(Transform& transform, Vec3 localPosition, float duration) {
    // Works in the parent's space, so the object still follows a parent that moves meanwhile.
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalPosition(v); }, localPosition, duration);
}

Tween Scale(Transform& transform, Vec3 localScale, float duration) {
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalScale(v); }, localScale, duration);
}

Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSystem* system = CurrentSystem();
    if (!system) return {};
    auto [getter, setter] = Accessors(
        transform.gameObject(), [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalScale(v); });
    // The punch is passed as an offset from the starting scale, not as a scale to reach.
    return system->Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity,
                         transform.gameObject().id());
}

TweenSequence Sequence() {
    TweenSystem* system = CurrentSystem();
    // The empty handle has index 0, which no lookup accepts, so steps appended to it are ignored.
    return system ? system->Sequence() : TweenSequence();
}

void KillTweensOf(const Object& target, bool complete) {
    if (TweenSystem* system = CurrentSystem()) system->KillTweensOf(target.id(), complete);
}

// Move, MoveLocal, Scale and PunchScale register under the object's id, so the transform's tweens
// have to be looked up by that id.
void KillTweensOf(const Transform& transform, bool complete) { KillTweensOf(transform.gameObject(), complete); }

}  // namespace Tweens

}  // namespace engine
