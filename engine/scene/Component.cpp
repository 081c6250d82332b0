/*
 * Handles the component calls that need the owning object or its scene, where routines are
 * started, stopped and tied to their owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::destroyPending() const { return destroyPending_ || gameObject_->destroyPending(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the call to Reconcile, which is passed only the component and not the new
    // value.
    enabled_ = value;
    gameObject_->scene().Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
    return gameObject_->scene().routines_.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler& routines = gameObject_->scene().routines_;
    // Another component's routine keeps running, but the caller's handle is emptied either way.
    if (routines.OwnerOf(handle) == this) routines.Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { gameObject_->scene().routines_.StopAll(*this); }

}  // namespace engine
