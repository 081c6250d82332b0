/*
 * Starts a timed routine on the shared host that destroys an object; without a host, nothing is
 * scheduled.
 */
#include "game/core/DelayedDestroy.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/RoutineHost.h"

namespace {

engine::Routine DestroyWhenDue(engine::Ref<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The object may have been destroyed during the wait, so the reference is checked again first.
    if (engine::GameObject* o = object.get()) engine::Destroy(*o);
}

}  // namespace

void DestroyAfter(engine::GameObject& object, float seconds) {
    if (TolvarLibrary::Core::RoutineHost* host = TolvarLibrary::Core::RoutineHost::Instance()) {
        host->StartRoutine(DestroyWhenDue(engine::Ref<engine::GameObject>(object), seconds));
    }
}
