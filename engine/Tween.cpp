/*
 * Moves values from a start to an end over time through getter and setter callbacks. A Tween
 * handle carries an index and a generation, and Find turns it into a slot, or null once that tween
 * is killed, completing or released, so calls on an old handle do nothing. OnUpdate advances the
 * tweens that stand alone through Seek, while a sequence advances the ones it owns. Callbacks may
 * kill tweens, so Drop marks a slot at once and Release recycles it when no callback is running on
 * it.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Ui.h"

namespace engine {

namespace {

// Tolerance for comparing accumulated frame times with durations.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();

double Seconds(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }  // NaN too

// Offset as a share of the punch: vibrato sine waves under an envelope that shrinks after the
// first peak. With vibrato 4 the first peak is at progress 1/16, where the offset is 1; at the end
// the envelope is 1 - 15/16 * 3/4, about 0.3, and the sine is back at 0. Elasticity scales the
// backward swings.
float PunchOffset(float p, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float firstPeak = 1.0f / (4.0f * swings);
    const float envelope = 1.0f - std::max(0.0f, p - firstPeak) * (1.0f - 1.0f / swings);
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * swings * p);
    if (wave < 0.0f) wave *= elasticity;
    return envelope * wave;
}

}  // namespace

// ---- Handles ------------------------------------------------------------------

TweenSystem* Tween::System() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->tweens() : nullptr;
}

bool Tween::IsActive() const {
    const TweenSystem* system = System();
    return system && system->IsActive(*this);
}

// Clears useCurve, so the later of the two kinds of SetEase call wins.
Tween Tween::SetEase(Ease ease) const {
    if (TweenSystem* system = System()) {
        if (TweenSystem::Slot* s = system->Find(*this)) {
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
        if (s && !s->started && !(owner && owner->laidOut)) s->delay = Seconds(seconds);
    }
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Slot* s = system->Find(*this);
        // Loops are fixed once the tween starts or joins a sequence, whose layout depends on them.
        // Negative means endless and is kept as -1; 0 becomes 1.
        if (s && !s->started && !s->owner.index_ && s->kind != TweenSystem::Kind::Sequence) {
            s->loops = loops < 0 ? -1 : std::max(loops, 1);
        }
    }
    return *this;
}

// Has no effect on a tween inside a sequence, which passes its own time to its steps.
Tween Tween::SetUnscaled(bool unscaled) const {
    if (TweenSystem* system = System()) {
        if (TweenSystem::Slot* s = system->Find(*this)) s->unscaled = unscaled;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSystem* system = System()) {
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
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

// The step starts together with the one before it, not after the latest end so far.
TweenSequence TweenSequence::Join(Tween tween) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Tween;
        step.tween = tween;
        step.join = true;
        system->AddStep(*this, std::move(step));
    }
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (TweenSystem* system = System()) {
        TweenSystem::Step step;
        step.kind = TweenSystem::Step::Kind::Interval;
        step.length = Seconds(seconds);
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

// ---- The system ---------------------------------------------------------------

TweenSystem::TweenSystem(const TimeState& clock) : clock_(clock) {}

TweenSystem::Slot& TweenSystem::Acquire(Kind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    const std::uint32_t generation = s.generation;
    // Wipes what the last user left but keeps the generation that Release raised, so handles to
    // the earlier tween still fail in Find.
    s = Slot{};
    s.index = index;
    s.generation = generation;
    s.kind = kind;
    s.live = true;
    s.createdFrame = clock_.frame;
    if (kind == Kind::Punch) s.ease = Ease::Linear;
    order_.push_back(HandleOf(s));
    ++active_;
    return s;
}

Tween TweenSystem::To(Getter get, Setter set, Vec3 end, float duration, ObjectId target) {
    if (!get || !set) return {};
    Slot& s = Acquire(Kind::Value);
    s.get = std::move(get);
    s.set = std::move(set);
    s.end = end;
    s.duration = Seconds(duration);
    s.target = target;
    return HandleOf(s);
}

Tween TweenSystem::Punch(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity,
                         ObjectId target) {
    if (!get || !set) return {};
    Slot& s = Acquire(Kind::Punch);
    s.get = std::move(get);
    s.set = std::move(set);
    s.end = punch;
    s.duration = Seconds(duration);
    s.vibrato = std::max(vibrato, 1);
    // NaN and infinity give 1; clamp alone would let NaN through.
    s.elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    s.target = target;
    return HandleOf(s);
}

TweenSequence TweenSystem::Sequence() { return TweenSequence(HandleOf(Acquire(Kind::Sequence))); }

// Index 0 means no tween. A completing slot counts as gone, so an onComplete cannot kill or change
// the tween it belongs to.
TweenSystem::Slot* TweenSystem::Find(Tween tween) {
    if (tween.index_ == 0 || tween.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[tween.index_];
    return s.live && s.generation == tween.generation_ && !s.killRequested && !s.completing ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(Tween tween) const { return const_cast<TweenSystem*>(this)->Find(tween); }

TweenSystem::Slot* TweenSystem::FindSequence(Tween tween) {
    Slot* s = Find(tween);
    return s && s->kind == Kind::Sequence ? s : nullptr;
}

// Also false when the target is destroyed but no update has dropped the tween yet.
bool TweenSystem::IsActive(Tween tween) const {
    const Slot* s = Find(tween);
    return s && TargetAlive(*s);
}

bool TweenSystem::TargetAlive(const Slot& s) const { return !s.target || Object::Resolve(s.target) != nullptr; }

// A sequence must be built before its first update, since steps are refused once it has been
// advanced. A tween that has been advanced or has an owner is refused too, so the same one cannot
// be added twice; it then keeps running as before.
bool TweenSystem::AddStep(Tween sequence, Step step) {
    Slot* q = FindSequence(sequence);
    if (!q || q->laidOut || q->advanced) return false;
    if (step.kind == Step::Kind::Tween) {
        Slot* child = Find(step.tween);
        if (!child || child == q || child->advanced || child->owner.index_) return false;
        // A sequence cannot end up inside itself.
        for (const Slot* up = q; up; up = Find(up->owner)) {
            if (up == child) return false;
        }
        child->owner = sequence;
    }
    q->steps.push_back(std::move(step));
    return true;
}

void TweenSystem::Kill(Tween tween, bool complete) {
    Slot* s = Find(tween);
    if (!s) return;
    if (complete) {
        Complete(*s);
    } else {
        Drop(*s);
    }
}

void TweenSystem::KillTweensOf(ObjectId target, bool complete) {
    // An empty id would match the tweens that have no target, so it kills none.
    if (!target) return;
    // Goes by index because completing a tween runs callbacks, which may add to order_ and would
    // invalidate iterators.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Tween h = order_[i];
        if (const Slot* s = Find(h); s && s->target == target) Kill(h, complete);
    }
}

void TweenSystem::KillAll() {
    for (std::size_t i = 0; i < order_.size(); ++i) Kill(order_[i]);
}

void TweenSystem::OnUpdate(Engine& engine) {
    const TimeState& time = engine.time();
    const std::size_t count = order_.size();  // tweens made during this loop wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Slot* s = Find(order_[i]);
        if (!s || s->createdFrame >= time.frame) continue;
        if (s->owner.index_) {
            if (!Find(s->owner)) Drop(*s);  // its sequence is gone
            continue;
        }
        Seek(*s, s->time + (s->unscaled ? time.unscaledDelta : time.delta));
    }
    // Done after the loop, so that indexes into order_ hold while it runs. What is left stays in
    // order of creation.
    std::erase_if(order_, [this](Tween h) { return Find(h) == nullptr; });
}

// Runs a callback with busy raised, so a kill from inside it cannot release the slot and destroy
// the function being run; the outermost call releases it instead. On false the caller must stop
// using the slot, which may already be free for another tween.
template <class Fn>
bool TweenSystem::Call(Slot& s, Fn&& fn) {
    ++s.busy;
    fn();
    --s.busy;
    if (!s.killRequested) return true;
    if (s.busy == 0 && s.live) Release(s);
    return false;
}

void TweenSystem::Seek(Slot& s, double time) {
    // Set even during the delay: from here on the tween can no longer join a sequence.
    s.advanced = true;
    if (s.kind == Kind::Sequence) return SeekSequence(s, time);
    s.time = time;
    if (!s.started) {
        if (time + kTimeEpsilon < s.delay) return;
        if (!Begin(s)) return;
    }
    const double elapsed = std::max(0.0, time - s.delay);
    // Ends with no duration, with a time of kForever, which stops endless loops too, or with all
    // loops played. For a duration of 0.5 and 3 loops that is at 1.5; at 1.2 the third loop is at
    // 0.2, progress 0.4.
    const bool ended =
        s.duration <= 0.0 || !std::isfinite(elapsed) || (s.loops > 0 && elapsed + kTimeEpsilon >= s.duration * s.loops);
    if (ended) {
        // Sets the exact end, not ValueAt, so a curve that does not finish on 1 still lands there;
        // a punch returns to its start.
        if (Apply(s, s.kind == Kind::Punch ? s.start : s.end)) Finish(s);
        return;
    }
    const double local = s.loops == 1 ? elapsed : std::fmod(elapsed, s.duration);
    const float progress = std::clamp(static_cast<float>(local / s.duration), 0.0f, 1.0f);
    Apply(s, ValueAt(s, progress));
}

// Advances the steps that have begun, in order, so a long frame can pass through several in turn.
// A child's time counts from its offset; a finished child is no longer found and is skipped.
void TweenSystem::SeekSequence(Slot& s, double time) {
    s.time = time;
    if (!s.started) {
        if (time + kTimeEpsilon < s.delay) return;
        if (!s.laidOut) Layout(s);
        s.started = true;
    }
    const double elapsed = std::max(0.0, time - s.delay);
    const bool done = elapsed + kTimeEpsilon >= s.length;
    // The steps stay put while it is busy: no step can be added once it is laid
    // out, and a kill from a step waits until this loop is over.
    ++s.busy;
    for (std::size_t i = 0; i < s.steps.size() && !s.killRequested; ++i) {
        Step& step = s.steps[i];
        const double local = elapsed - step.offset;
        if (local + kTimeEpsilon < 0.0) break;  // offsets only grow
        if (step.kind == Step::Kind::Callback) {
            if (step.fired) continue;
            // Set before the call, so a callback that completes its own sequence is not run again
            // by the nested pass.
            step.fired = true;
            if (step.callback) step.callback();
        } else if (step.kind == Step::Kind::Tween) {
            // On its last frame every step is brought to its end.
            if (Slot* child = Find(step.tween)) Seek(*child, done ? kForever : std::max(0.0, local));
        }
    }
    --s.busy;
    if (s.killRequested) {
        if (s.busy == 0 && s.live) Release(s);
        return;
    }
    if (done) Finish(s);
}

// A joined step shares the start of the one before it; any other starts at the latest end so far.
// Append 1 s, join 0.5 s, append 2 s gives offsets 0, 0 and 1 and a length of 3.
void TweenSystem::Layout(Slot& s) {
    s.laidOut = true;
    double end = 0.0;
    double lastStart = 0.0;
    for (Step& step : s.steps) {
        double length = step.length;
        if (step.kind == Step::Kind::Tween) {
            Slot* child = Find(step.tween);
            length = child ? LengthOf(*child) : 0.0;
        }
        step.offset = step.join ? lastStart : end;
        lastStart = step.offset;
        end = std::max(end, step.offset + length);
    }
    s.length = end;
}

// Counts the tween's own delay, since a child is given time from its offset and waits the delay
// out itself. Endless loops are cut to one here, because the sequence needs a finite length.
double TweenSystem::LengthOf(Slot& s) {
    if (s.kind == Kind::Sequence) {
        if (!s.laidOut) Layout(s);
        return s.delay + s.length;
    }
    s.loops = std::max(s.loops, 1);
    return s.delay + s.duration * s.loops;
}

// The start value is read when the delay has passed, not when the tween is made, so a step in a
// sequence starts from where earlier steps left the value.
bool TweenSystem::Begin(Slot& s) {
    if (!TargetAlive(s)) {
        Drop(s);
        return false;
    }
    s.started = true;
    return Call(s, [&s] { s.start = s.get(); });
}

// The target is checked before each set, so a tween whose target was destroyed is dropped without
// its onComplete.
bool TweenSystem::Apply(Slot& s, const Vec3& value) {
    if (!TargetAlive(s)) {
        Drop(s);
        return false;
    }
    return Call(s, [&s, &value] { s.set(value); });
}

Vec3 TweenSystem::ValueAt(const Slot& s, float progress) const {
    const float eased = s.useCurve ? s.curve.Evaluate(progress) : EaseValue(s.ease, progress);
    if (s.kind == Kind::Punch) return s.start + s.end * PunchOffset(eased, s.vibrato, s.elasticity);
    return s.start + (s.end - s.start) * eased;
}

// completing is set first, so callbacks on the way cannot complete the tween a second time. One
// that has not started still reads its start, which a punch needs as its final value. A sequence
// goes to kForever, which fires its remaining callbacks and finishes its children.
void TweenSystem::Complete(Slot& s) {
    s.completing = true;
    if (s.kind == Kind::Sequence) return SeekSequence(s, kForever);
    if (!s.started && !Begin(s)) return;
    if (Apply(s, s.kind == Kind::Punch ? s.start : s.end)) Finish(s);
}

void TweenSystem::Finish(Slot& s) {
    s.completing = true;
    if (s.onComplete && !Call(s, s.onComplete)) return;
    Drop(s);
}

// Lowers active_ once, as a second call returns early, and drops a sequence's unfinished steps
// with it. If a callback is still running on the slot, the release is left to Call or
// SeekSequence.
void TweenSystem::Drop(Slot& s) {
    if (!s.live || s.killRequested) return;
    s.killRequested = true;
    --active_;
    for (const Step& step : s.steps) {
        if (Slot* child = step.kind == Step::Kind::Tween ? Find(step.tween) : nullptr) Drop(*child);
    }
    if (s.busy == 0) Release(s);
}

// Clearing the callbacks lets go of what they captured now, not when the slot is reused. The
// raised generation turns old handles stale and skips 0 when it wraps.
void TweenSystem::Release(Slot& s) {
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.curve = {};
    s.steps.clear();
    s.live = false;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(s.index);
}

// ---- Tweens on the current engine -------------------------------------------

namespace {

TweenSystem* CurrentSystem() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->tweens() : nullptr;
}

// Accessors that reach `target` through a weak handle, so a tween never
// touches it once it is gone.
template <class T, class Get, class Set>
std::pair<TweenSystem::Getter, TweenSystem::Setter> Bound(T& target, Get get, Set set) {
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
    auto [getter, setter] = Bound(target, get, set);
    // The id lets KillTweensOf find the tween and TargetAlive notice that the target is gone.
    return system->To(std::move(getter), std::move(setter), end, duration, target.id());
}

// The single number travels in x. Only the alpha is written, so other code may change the rest of
// the colour during the fade.
template <class T>
Tween FadeColor(T& target, float alpha, float duration) {
    return BoundTo(
        target, [](T& t) { return Vec3(t.color.a, 0.0f, 0.0f); }, [](T& t, const Vec3& v) { t.color.a = v.x; },
        Vec3(alpha, 0.0f, 0.0f), duration);
}

}  // namespace

namespace Tweens {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration, const Object* target) {
    TweenSystem* system = CurrentSystem();
    // Tested here because the lambdas below are never empty, so the system's own test would not
    // catch an empty get or set.
    if (!system || !get || !set) return {};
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

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return BoundTo(
        group, [](CanvasGroup& g) { return Vec3(g.alpha, 0.0f, 0.0f); },
        [](CanvasGroup& g, const Vec3& v) { g.alpha = v.x; }, Vec3(alpha, 0.0f, 0.0f), duration);
}

Tween Fade(UiImage& image, float alpha, float duration) { return FadeColor(image, alpha, duration); }

Tween Fade(UiText& text, float alpha, float duration) { return FadeColor(text, alpha, duration); }

// Bound to the game object, not the transform, so that KillTweensOf for a Transform finds it; the
// other transform tweens below do the same.
Tween Move(Transform& transform, Vec3 worldPosition, float duration) {
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetPosition(v); }, worldPosition, duration);
}

Tween MoveLocal(Transform& transform, Vec3 localPosition, float duration) {
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalPosition(v); }, localPosition, duration);
}

Tween Scale(Transform& transform, Vec3 localScale, float duration) {
    return BoundTo(
        transform.gameObject(), [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalScale(v); }, localScale, duration);
}

// The punch is added to the scale found at the start: from 1 with a punch of 0.2 the first peak is
// 1.2, and the end is 1 again.
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSystem* system = CurrentSystem();
    if (!system) return {};
    auto [getter, setter] = Bound(
        transform.gameObject(), [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, const Vec3& v) { o.transform().SetLocalScale(v); });
    return system->Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity,
                         transform.gameObject().id());
}

TweenSequence Sequence() {
    TweenSystem* system = CurrentSystem();
    // Without an engine the caller gets an empty sequence, on which chained calls do nothing.
    return system ? system->Sequence() : TweenSequence();
}

void KillTweensOf(const Object& target, bool complete) {
    if (TweenSystem* system = CurrentSystem()) system->KillTweensOf(target.id(), complete);
}

void KillTweensOf(const Transform& transform, bool complete) { KillTweensOf(transform.gameObject(), complete); }

}  // namespace Tweens

}  // namespace engine
