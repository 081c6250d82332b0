/*
 * Carries out the waiting side of timed routines: a co_await fills in the RoutineWait in the
 * routine's promise and suspends it, and the scheduler later reads that record to decide when to
 * resume. Deadlines are computed from the current scheduler's clock at the moment of suspension.
 * Awaiting another routine starts it on the same component and links the two. The promise also
 * supplies the memory for coroutine frames, recycling them through per-thread lists grouped by
 * size.
 */
#include "engine/scene/Routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

const TimeState& Clock() {
    static const TimeState stopped{};
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler ? scheduler->clock() : stopped;
}

// Overwrites the whole record, so a condition or handle from an earlier wait cannot linger. The
// stored frame lets the scheduler refuse to resume the routine in the frame it suspended in.
void Suspend(RoutineCoroutine h, RoutineWait::Kind kind, double until = 0.0) {
    RoutineWait& wait = h.promise().wait;
    wait.kind = kind;
    wait.until = until;
    wait.condition = nullptr;
    wait.other = {};
    wait.frame = Clock().frame;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler && scheduler->IsRunning(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // A handle is still here when the routine was never started; starting moves it out through
    // release().
    if (handle_) handle_.destroy();
}

// Returning normally sends the coroutine on to its final suspend, so a throwing routine counts as
// completed and the one awaiting it carries on without seeing the exception.
void RoutinePromise::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(RoutineCoroutine h) const {
    // With the clock at 10.0, a wait of 0.5 seconds stores a deadline of 10.5.
    Suspend(h, RoutineWait::Kind::ScaledTime, Clock().time + seconds);
}

void WaitForRealSeconds::await_suspend(RoutineCoroutine h) const {
    Suspend(h, RoutineWait::Kind::RealTime, Clock().unscaledTime + seconds);
}

void NextFrame::await_suspend(RoutineCoroutine h) const { Suspend(h, RoutineWait::Kind::NextFrame); }

void WaitUntil::await_suspend(RoutineCoroutine h) {
    Suspend(h, RoutineWait::Kind::Condition);
    // Must follow Suspend, which clears the condition.
    h.promise().wait.condition = std::move(condition);
}

WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

void WaitForIndependentRoutine::await_suspend(RoutineCoroutine h) const {
    Suspend(h, RoutineWait::Kind::OtherRoutine);
    h.promise().wait.other = other;
}

// Returning false lets the outer routine continue without suspending. With no scheduler or no
// owner, the inner routine is not started and its body is skipped.
bool RoutineAwaiter::await_suspend(RoutineCoroutine h) {
    RoutineScheduler* current = RoutineScheduler::Current();
    if (!current) return false;
    RoutineScheduler& scheduler = *current;
    const RoutineHandle outer = h.promise().self;
    Component* owner = scheduler.OwnerOf(outer);
    if (!owner) return false;
    started = owner->StartRoutine(std::move(routine));
    if (!started.IsRunning()) return false;  // ended without waiting: carry on at once
    // The inner routine has already run to its first wait. The link lets a stop of the outer
    // routine reach it, and lets its completion resume the outer one in the same frame.
    scheduler.Nest(outer, started);
    Suspend(h, RoutineWait::Kind::OtherRoutine);
    h.promise().wait.other = started;
    return true;
}

namespace {

// Free frames by size class of 64 bytes, up to 4 KiB; bigger frames are not
// kept. Each thread keeps its own (routines live on the main thread).
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

// Rounds up: sizes 1 to 64 give class 1, 65 gives 2, 4096 gives 64, and 4097 gives 65, which is
// too big to keep.
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

struct FreeFrames {
    std::array<std::vector<void*>, kFrameClasses + 1> byClass;
    ~FreeFrames() {
        for (auto& frames : byClass) {
            for (void* frame : frames) ::operator delete(frame);
        }
    }
};

FreeFrames& Frames() {
    thread_local FreeFrames frames;
    return frames;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;  // the sanitizer sees every frame's life
#else
constexpr bool kKeepFrames = true;
#endif

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c > kFrameClasses) return ::operator new(size);
    std::vector<void*>& free = Frames().byClass[c];
    // Allocates the full class size because the frame may later serve a larger request of the same
    // class: 70 bytes asked for become 128.
    if (free.empty()) return ::operator new(c * kFrameStep);
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& free = Frames().byClass[c];
    // Growing the list may throw and this function is noexcept, so the frame is then released
    // instead of kept.
    try {
        free.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace engine
