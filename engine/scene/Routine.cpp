#include "engine/scene/Routine.h"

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
    if (handle_) handle_.destroy();
}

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
    Suspend(h, RoutineWait::Kind::ScaledTime, Clock().time + seconds);
}

void WaitForRealSeconds::await_suspend(RoutineCoroutine h) const {
    Suspend(h, RoutineWait::Kind::RealTime, Clock().unscaledTime + seconds);
}

void NextFrame::await_suspend(RoutineCoroutine h) const { Suspend(h, RoutineWait::Kind::NextFrame); }

void WaitUntil::await_suspend(RoutineCoroutine h) {
    Suspend(h, RoutineWait::Kind::Condition);
    h.promise().wait.condition = std::move(condition);
}

WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

void WaitForIndependentRoutine::await_suspend(RoutineCoroutine h) const {
    Suspend(h, RoutineWait::Kind::OtherRoutine);
    h.promise().wait.other = other;
}

bool RoutineAwaiter::await_suspend(RoutineCoroutine h) {
    RoutineScheduler* current = RoutineScheduler::Current();
    if (!current) return false;
    RoutineScheduler& scheduler = *current;
    const RoutineHandle outer = h.promise().self;
    Component* owner = scheduler.OwnerOf(outer);
    if (!owner) return false;
    started = owner->StartRoutine(std::move(routine));
    if (!started.IsRunning()) return false;  // ended without waiting: carry on at once
    scheduler.Nest(outer, started);
    Suspend(h, RoutineWait::Kind::OtherRoutine);
    h.promise().wait.other = started;
    return true;
}

}  // namespace engine
