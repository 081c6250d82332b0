/*
 * Runs the tweens: each lives in a slot reached through a handle of index and generation, and
 * OnUpdate advances them in the order they were made. A tween waits out its delay, reads its start
 * value in Begin, sets a value each frame through Apply, and ends in Finish, which runs its
 * callback and drops it. A sequence is a slot with steps: it lays them out once, then seeks its
 * children itself, so the update passes over them. Getters, setters and callbacks may kill or
 * complete tweens, so a slot counts the calls running on it and is released only when none is
 * left.
 */
#include "engine/anim/TweenSystem.h"

#include "engine/anim/TweenSeconds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/runtime/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SlotReuse.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Tolerance for comparing accumulated frame times with durations.
constexpr double kTimeEpsilon = 1e-6;
// As a time this means the very end: Seek takes a time that is not finite as ended, even for an
// endless tween, and it stays infinite after any delay or offset is taken off.
constexpr double kForever = std::numeric_limits<double>::infinity();

// The offset as a share of the punch. The envelope stays 1 until the first peak, so that peak is
// full height, then falls in a line. With vibrato 2 the peaks are at p = 0.125 and 0.625: the
// second has an envelope of 1 - 0.5 * 0.5 = 0.75.
float PunchOffset(float p, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float firstPeak = 1.0f / (4.0f * swings);
    const float envelope = 1.0f - std::max(0.0f, p - firstPeak) * (1.0f - 1.0f / swings);
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * swings * p);
    if (wave < 0.0f) wave *= elasticity;
    return envelope * wave;
}

}  // namespace

TweenSystem::TweenSystem(const TimeState& clock) : clock_(clock) {}

TweenSystem::Slot& TweenSystem::Acquire(Kind kind) {
    const std::uint32_t index = TakeSlot(slots_, free_);
    Slot& s = slots_[index];
    // The generation must survive the reset below, or handles to the slot's earlier tween would
    // match the new one.
    const std::uint32_t generation = s.generation;
    // Step lists keep their room from sequence to sequence, so sequences
    // allocate nothing once warm: a slot that becomes a sequence takes a
    // spare list, and one that stops being one gives its list back.
    std::vector<Step> steps = std::move(s.steps);
    steps.clear();
    if (kind == Kind::Sequence && steps.capacity() == 0 && !spareSteps_.empty()) {
        steps = std::move(spareSteps_.back());
        spareSteps_.pop_back();
    } else if (kind != Kind::Sequence && steps.capacity() > 0) {
        spareSteps_.push_back(std::move(steps));
        steps = {};
    }
    s = Slot{};
    s.steps = std::move(steps);
    s.index = index;
    s.generation = generation;
    s.kind = kind;
    s.live = true;
    s.createdFrame = clock_.frame;
    if (kind == Kind::Punch) s.ease = Ease::Linear;
    // The order holds handles rather than indices, so an entry left by an ended tween does not
    // match the slot's next user.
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
    s.duration = TweenSeconds(duration);
    s.target = target;
    return HandleOf(s);
}

Tween TweenSystem::Punch(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity,
                         ObjectId target) {
    if (!get || !set) return {};
    Slot& s = Acquire(Kind::Punch);
    s.get = std::move(get);
    s.set = std::move(set);
    // For a punch this is the height of the swing, not a final value; a punch finishes by setting
    // its start value.
    s.end = punch;
    s.duration = TweenSeconds(duration);
    s.vibrato = std::max(vibrato, 1);
    s.elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    s.target = target;
    return HandleOf(s);
}

TweenSequence TweenSystem::Sequence() { return TweenSequence(HandleOf(Acquire(Kind::Sequence))); }

TweenSystem::Slot* TweenSystem::Find(Tween tween) {
    if (tween.index_ == 0 || tween.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[tween.index_];
    // A tween that is being killed or completed is already hidden here, so calls on its handle
    // from its own last callbacks do nothing.
    return s.live && s.generation == tween.generation_ && !s.killRequested && !s.completing ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(Tween tween) const { return const_cast<TweenSystem*>(this)->Find(tween); }

TweenSystem::Slot* TweenSystem::FindSequence(Tween tween) {
    Slot* s = Find(tween);
    return s && s->kind == Kind::Sequence ? s : nullptr;
}

bool TweenSystem::IsActive(Tween tween) const {
    const Slot* s = Find(tween);
    // A tween whose target has died keeps its slot until the next time it is advanced, but reads
    // as inactive at once.
    return s && TargetAlive(*s);
}

bool TweenSystem::TargetAlive(const Slot& s) const { return !s.target || Object::Resolve(s.target) != nullptr; }

bool TweenSystem::AddStep(Tween sequence, Step step) {
    Slot* q = FindSequence(sequence);
    // Offsets are fixed at layout, and a sequence counts as advanced from its first update, even
    // while it waits out its delay.
    if (!q || q->laidOut || q->advanced) return false;
    if (step.kind == Step::Kind::Tween) {
        Slot* child = Find(step.tween);
        if (!child || child == q || child->advanced || child->owner.index_) return false;
        // A sequence cannot end up inside itself.
        for (const Slot* up = q; up; up = Find(up->owner)) {
            if (up == child) return false;
        }
        // With an owner set, OnUpdate no longer moves the child; only the sequence does.
        child->owner = sequence;
    }
    if (q->steps.capacity() == 0) q->steps.reserve(4);  // one room for most sequences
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
    // A null id is what unbound tweens carry, so it would match all of them.
    if (!target) return;
    // Completing a tween runs callbacks that may add to the list, so it is walked by index, with
    // the size read afresh and the handle copied.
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
        // A tween made this frame starts with the next one, so it is not charged for time that
        // passed before it existed.
        if (!s || s->createdFrame >= time.frame) continue;
        if (s->owner.index_) {
            if (!Find(s->owner)) Drop(*s);  // its sequence is gone
            continue;
        }
        Seek(*s, s->time + (s->unscaled ? time.unscaledDelta : time.delta));
    }
    // Ended tweens leave the list only here, after the loop, so the indices in it stay valid.
    std::erase_if(order_, [this](Tween h) { return Find(h) == nullptr; });
}

// Runs a function of the slot so that it may end its own tween. Drop sees busy above 0 and leaves
// the release to the outermost call, so the function is not destroyed while it runs. A setter that
// completes its own tween nests a second Call: busy goes 1, 2, 1, and the slot is released at 0.
// After false the caller must not touch the slot.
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
    s.advanced = true;
    if (s.kind == Kind::Sequence) return SeekSequence(s, time);
    s.time = time;
    if (!s.started) {
        if (time + kTimeEpsilon < s.delay) return;
        if (!Begin(s)) return;
    }
    // Time past the delay counts at once: with a delay of 0.5 and a time of 0.52 the tween begins
    // 0.02 s in.
    const double elapsed = std::max(0.0, time - s.delay);
    // A zero duration ends at once, even when endless, which also keeps the division and fmod
    // below from dividing by zero.
    const bool ended =
        s.duration <= 0.0 || !std::isfinite(elapsed) || (s.loops > 0 && elapsed + kTimeEpsilon >= s.duration * s.loops);
    if (ended) {
        // The end value is set directly, so it is exact whatever the ease or curve gives at 1.
        if (Apply(s, s.kind == Kind::Punch ? s.start : s.end)) Finish(s);
        return;
    }
    // Loops start over from the same start value: with a duration of 0.5 and 3 loops, 1.2 s leaves
    // 0.2, a progress of 0.4.
    const double local = s.loops == 1 ? elapsed : std::fmod(elapsed, s.duration);
    const float progress = std::clamp(static_cast<float>(local / s.duration), 0.0f, 1.0f);
    Apply(s, ValueAt(s, progress));
}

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
            // Marked before the call, so a callback that completes its own sequence does not run a
            // second time.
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

void TweenSystem::Layout(Slot& s) {
    s.laidOut = true;
    double end = 0.0;
    double lastStart = 0.0;
    for (Step& step : s.steps) {
        double length = step.length;
        if (step.kind == Step::Kind::Tween) {
            Slot* child = Find(step.tween);
            // A tween killed before the layout takes no time, so the steps after it move up.
            length = child ? LengthOf(*child) : 0.0;
        }
        step.offset = step.join ? lastStart : end;
        lastStart = step.offset;
        end = std::max(end, step.offset + length);
    }
    s.length = end;
}

double TweenSystem::LengthOf(Slot& s) {
    if (s.kind == Kind::Sequence) {
        if (!s.laidOut) Layout(s);
        return s.delay + s.length;
    }
    // An endless step would keep its sequence from ever ending, so it is cut to one pass here. A
    // delay of 0.2 with 2 loops of 0.5 gives 1.2.
    s.loops = std::max(s.loops, 1);
    return s.delay + s.duration * s.loops;
}

bool TweenSystem::Begin(Slot& s) {
    if (!TargetAlive(s)) {
        Drop(s);
        return false;
    }
    // Set before the getter runs, so a getter that completes this tween does not begin it again.
    s.started = true;
    // Reading the start only now lets a step carry on from where the steps before it left the
    // value.
    return Call(s, [&s] { s.start = s.get(); });
}

bool TweenSystem::Apply(Slot& s, const Vec3& value) {
    // A dead target ends the tween without its callback.
    if (!TargetAlive(s)) {
        Drop(s);
        return false;
    }
    return Call(s, [&s, &value] { s.set(value); });
}

Vec3 TweenSystem::ValueAt(const Slot& s, float progress) const {
    const float eased = s.useCurve ? s.curve.Evaluate(progress) : EaseValue(s.ease, progress);
    if (s.kind == Kind::Punch) return s.start + s.end * PunchOffset(eased, s.vibrato, s.elasticity);
    // Eased progress may leave [0, 1] and the value follows: from 2 to 6, 1.1 gives 6.4.
    return s.start + (s.end - s.start) * eased;
}

void TweenSystem::Complete(Slot& s) {
    s.completing = true;
    if (s.kind == Kind::Sequence) return SeekSequence(s, kForever);
    // A tween still in its delay has no start value yet, and a punch needs it to return to.
    if (!s.started && !Begin(s)) return;
    if (Apply(s, s.kind == Kind::Punch ? s.start : s.end)) Finish(s);
}

void TweenSystem::Finish(Slot& s) {
    s.completing = true;
    if (s.onComplete && !Call(s, s.onComplete)) return;
    Drop(s);
}

void TweenSystem::Drop(Slot& s) {
    if (!s.live || s.killRequested) return;
    // Set before the steps are dropped, so the active count goes down once for each tween.
    s.killRequested = true;
    --active_;
    for (const Step& step : s.steps) {
        if (Slot* child = step.kind == Step::Kind::Tween ? Find(step.tween) : nullptr) Drop(*child);
    }
    if (s.busy == 0) Release(s);
}

void TweenSystem::Release(Slot& s) {
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.curve = {};
    // Clearing keeps the list's room, which Acquire reuses.
    s.steps.clear();
    s.live = false;
    // The new generation makes all handles to this tween stale; 0 is skipped when the count wraps,
    // as empty handles carry it.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(s.index);
}

}  // namespace engine
