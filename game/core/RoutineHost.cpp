/*
 * Creates the shared host on first request: Instance adds the component to a hidden object, Awake
 * stores it in the static holder, and Instance returns what holder then names, while the stop
 * calls never create one.
 */
#include "game/core/RoutineHost.h"

#include "engine/runtime/Engine.h"

namespace TolvarLibrary::Core {

RoutineHost* RoutineHost::Instance() {
    if (!holder && engine::Engine::CurrentOrNull()) {
        engine::GameObject& object = engine::CreateObject("Coroutine Manager");
        object.SetHidden(true);
        object.AddComponent<RoutineHost>();
    }
    return holder.get();
}

void RoutineHost::StopOne(engine::RoutineHandle& routine) {
    if (RoutineHost* host = holder.get()) host->StopRoutine(routine);
}

void RoutineHost::StopAll() {
    if (RoutineHost* host = holder.get()) host->StopAllRoutines();
}

void RoutineHost::Awake() { holder = this; }

}  // namespace TolvarLibrary::Core
