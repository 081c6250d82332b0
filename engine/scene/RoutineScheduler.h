#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimeState.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;

// Runs the timed routines of every component. Routines resume in the order they
// were started, once per frame at most, in the routine phase of the frame.
class RoutineScheduler {
public:
    // Waits are measured on `clock`, which must outlive the scheduler.
    explicit RoutineScheduler(const TimeState& clock) : clock_(&clock) {}
    RoutineScheduler() : clock_(&kStopped) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over.
    void Tick(const TimeState& time);

    std::size_t runningCount() const { return running_; }
    const TimeState& clock() const { return *clock_; }

    // The running engine's scheduler, which routines wait on; null when no engine runs.
    static RoutineScheduler* Current() { return current_; }
    // Returns the one that was current before.
    static RoutineScheduler* MakeCurrent(RoutineScheduler* scheduler) {
        RoutineScheduler* before = current_;
        current_ = scheduler;
        return before;
    }

    // Makes `nested` stop whenever `outer` stops (a routine awaiting another it started).
    void Nest(RoutineHandle outer, RoutineHandle nested);
    // Owner of a running routine, or null.
    Component* OwnerOf(RoutineHandle handle) const;

private:
    struct Slot {
        RoutineCoroutine coroutine;
        ObjectId owner;
        RoutineHandle nested;  // routine this one awaits and owns
        RoutineHandle waiter;  // routine awaiting this one as its nested routine
        std::uint32_t generation = 1;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
    };

    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool Due(const RoutineWait& wait, const TimeState& time) const;

    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> free_;
    std::vector<RoutineHandle> order_;  // start order; ended entries are swept in Tick
    std::size_t running_ = 0;
    const TimeState* clock_;

    static inline const TimeState kStopped{};
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
