#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/anim/Tween.h"

namespace engine {

struct TimeState;

// Runs the engine's tweens, in the update phase after the components' updates.
// A tween made in frame N first moves in frame N + 1, by that frame's delta;
// at elapsed time e its value is start + ease(e / duration) * (end - start),
// and once e reaches the duration the value is set to exactly the end and
// OnComplete runs in that same frame. Tweens bound to a target (an object or
// component, held weakly) end silently once the target is destroyed.
class TweenSystem final : public EngineSystem {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    // `clock` is the owning engine's; it outlives the system.
    explicit TweenSystem(const TimeState& clock);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // From the value `get` reads when it starts to `end`. Inactive when either function is empty.
    Tween To(Getter get, Setter set, Vec3 end, float duration, ObjectId target = {});
    // Swings away from the start value by up to `punch` and back to exactly the start.
    Tween Punch(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity,
                ObjectId target = {});
    TweenSequence Sequence();

    void Kill(Tween tween, bool complete = false);
    void KillTweensOf(ObjectId target, bool complete = false);
    void KillAll();
    bool IsActive(Tween tween) const;
    // Tweens still running or waiting, sequence steps included.
    std::size_t activeCount() const { return active_; }

    void OnUpdate(Engine& engine) override;

private:
    friend class Tween;
    friend class TweenSequence;

    enum class Kind : std::uint8_t { Value, Punch, Sequence };

    struct Step {
        enum class Kind : std::uint8_t { Tween, Interval, Callback };
        Kind kind = Kind::Interval;
        bool join = false;
        bool fired = false;
        engine::Tween tween;
        std::function<void()> callback;
        double length = 0.0;  // intervals
        double offset = 0.0;  // start within the sequence, once laid out
    };

    struct Slot {
        Getter get;
        Setter set;
        std::function<void()> onComplete;
        AnimationCurve curve;
        std::vector<Step> steps;
        Vec3 start{0.0f};
        Vec3 end{0.0f};  // the punch, for punches
        ObjectId target;
        engine::Tween owner;  // the sequence playing it
        double time = 0.0;    // since it first advanced, delay included
        double delay = 0.0;
        double duration = 0.0;
        double length = 0.0;  // sequences, once laid out
        std::uint64_t createdFrame = 0;
        std::uint32_t index = 0;
        std::uint32_t generation = 1;
        int loops = 1;
        int vibrato = 10;
        float elasticity = 1.0f;
        int busy = 0;  // user code on the stack: release waits until it returns
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        bool useCurve = false;
        bool unscaled = false;
        bool live = false;
        bool advanced = false;
        bool started = false;  // start value read, or sequence laid out and begun
        bool laidOut = false;
        bool killRequested = false;
        bool completing = false;
    };

    Slot& Acquire(Kind kind);
    Tween HandleOf(const Slot& s) const { return Tween(s.index, s.generation); }
    // Live, neither killed nor completing.
    Slot* Find(Tween tween);
    const Slot* Find(Tween tween) const;
    Slot* FindSequence(Tween tween);

    void Seek(Slot& s, double time);
    void SeekSequence(Slot& s, double time);
    void Layout(Slot& s);
    double LengthOf(Slot& s);
    bool Begin(Slot& s);
    bool Apply(Slot& s, const Vec3& value);
    Vec3 ValueAt(const Slot& s, float progress) const;
    void Complete(Slot& s);
    void Finish(Slot& s);
    void Drop(Slot& s);
    void Release(Slot& s);
    bool TargetAlive(const Slot& s) const;
    bool AddStep(Tween sequence, Step step);
    template <class Fn>
    bool Call(Slot& s, Fn&& fn);

    const TimeState& clock_;
    std::deque<Slot> slots_ = std::deque<Slot>(1);  // stable addresses; slot 0 is never used
    std::vector<std::uint32_t> free_;
    std::vector<std::vector<Step>> spareSteps_;  // step lists of slots that are no sequence now
    std::vector<Tween> order_;  // creation order; ended entries are swept each frame
    std::size_t active_ = 0;
};

}  // namespace engine
