/*
 * Keeps routines in reusable slots and drives them from start to end. Start runs a routine to its
 * first wait, Tick resumes those whose wait is over, and Finish gives back the slot and the frame.
 * A handle pairs a slot index with a generation, so one kept past its routine's end matches
 * nothing. Running a routine or destroying its frame may start or stop others, which is why slots
 * are looked up again after such calls and why stopping a routine that is executing is deferred.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/core/SlotReuse.h"
#include "engine/core/TimeState.h"

namespace engine {

namespace {
// Tolerance for comparing accumulated frame times with wait deadlines.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    RoutineCoroutine coroutine = routine.release();
    if (!coroutine) return {};

    const std::uint32_t index = TakeSlot(slots_, free_);
    Slot& slot = slots_[index];
    slot.coroutine = coroutine;
    slot.owner = owner.id();
    slot.nested = {};
    slot.waiter = {};
    slot.live = true;
    slot.resuming = false;
    slot.stopRequested = false;
    const RoutineHandle handle(index, slot.generation);
    coroutine.promise().self = handle;
    order_.push_back(handle);
    ++running_;
    ++owner.routineCount_;

    // The slot reference must not be used after this call, since the routine may start others and
    // move slots_. A routine that ends within it yields an empty handle.
    Resume(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* slot = Find(handle);
    if (!slot) return;
    if (slot->resuming) {
        // Stopping itself from inside: it ends when it next suspends.
        slot->stopRequested = true;
        return;
    }
    Finish(handle.index_);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // The count rises in Start and falls in Finish, so a component without routines skips the
    // scan.
    if (owner.routineCount_ == 0) return;
    const ObjectId id = owner.id();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const RoutineHandle h = order_[i];
        if (const Slot* slot = Find(h); slot && slot->owner == id) Stop(h);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < order_.size(); ++i) Stop(order_[i]);
    order_.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    // A routine with a pending stop already counts as ended, though its frame still exists.
    return slot && !slot->stopRequested;
}

void RoutineScheduler::Nest(RoutineHandle outer, RoutineHandle nested) {
    Slot* outerSlot = Find(outer);
    Slot* nestedSlot = Find(nested);
    if (!outerSlot || !nestedSlot) return;
    outerSlot->nested = nested;
    nestedSlot->waiter = outer;
}

Component* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    return slot ? static_cast<Component*>(Object::Resolve(slot->owner)) : nullptr;
}

void RoutineScheduler::Tick(const TimeState& time) {
    // Taken once, so routines started during this pass, which have already run to their first
    // wait, are not visited until the next Tick.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RoutineHandle h = order_[i];
        Slot* slot = Find(h);
        if (!slot || slot->resuming) continue;
        // A condition may stop this very routine; hold its frame until the check is done.
        slot->resuming = true;
        const bool due = Due(slot->coroutine.promise().wait, time);
        // Looked up again because the condition may have started routines and moved slots_.
        slot = &slots_[h.index_];
        slot->resuming = false;
        if (slot->stopRequested) {
            Finish(h.index_);
            continue;
        }
        if (due) Resume(h.index_);
    }
    // Swept after the loop so that positions in order_ do not shift while it runs.
    std::erase_if(order_, [this](RoutineHandle h) { return Find(h) == nullptr; });
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    // Index 0 is what an empty handle holds. A generation mismatch means the slot has since been
    // given up or reused.
    if (handle.index_ == 0 || handle.index_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index_];
    return slot.live && slot.generation == handle.generation_ ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

void RoutineScheduler::Resume(std::uint32_t index) {
    RoutineCoroutine coroutine = slots_[index].coroutine;
    slots_[index].resuming = true;
    coroutine.resume();  // may start other routines and grow slots_
    Slot& slot = slots_[index];
    slot.resuming = false;
    if (!coroutine.done() && !slot.stopRequested) return;

    // A stopped routine does not hand control to its waiter here; the waiter becomes due in Tick,
    // once IsRunning reports false for the stopped one.
    const bool completed = !slot.stopRequested;
    const RoutineHandle waiter = slot.waiter;
    Finish(index);
    // The routine that awaited this one carries on in the same frame.
    if (const Slot* w = Find(waiter); completed && w && !w->resuming) Resume(waiter.index_);
}

// Copies what it needs and retires the slot before destroying the frame, because destructors in
// that frame may start routines that reuse this slot or move slots_. The nested routine is stopped
// last; if it has already ended, its handle is stale and nothing happens.
void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = slots_[index];
    const RoutineHandle nested = slot.nested;
    const RoutineCoroutine coroutine = slot.coroutine;
    const ObjectId owner = slot.owner;

    slot.live = false;
    slot.coroutine = {};
    // Zero is skipped on wrap-around, so 4294967295 is followed by 1 and a live slot never carries
    // the generation of an empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --running_;
    if (auto* c = static_cast<Component*>(Object::Resolve(owner))) --c->routineCount_;

    coroutine.destroy();
    Stop(nested);
}

bool RoutineScheduler::Due(const RoutineWait& wait, const TimeState& time) const {
    if (time.frame <= wait.frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        // Summed frame times carry rounding errors: ten steps of 0.1 add up to just under 1.0, and
        // the tolerance still lets a wait until 1.0 end on that frame.
        case RoutineWait::Kind::ScaledTime: return time.time + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime: return time.unscaledTime + kTimeEpsilon >= wait.until;
        // An empty condition counts as met, so it cannot hold a routine forever.
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
        case RoutineWait::Kind::OtherRoutine: return !IsRunning(wait.other);
    }
    return true;
}

}  // namespace engine
