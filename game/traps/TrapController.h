#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"

// A placed trap. For now it only knows whether it is out of action: a
// screaming zombie switches it off for a while.
class TrapController : public engine::Component {
public:
    bool isDisabled = false;
    bool isDestroyed = false;

    // Off for `duration` seconds of game time, then on again unless destroyed
    // meanwhile; a new call restarts the full duration. Nothing while destroyed.
    void TemporarilyDisable(float duration);

private:
    engine::Routine DisableFor(float duration);

    engine::RoutineHandle disableRoutine;
};
ENGINE_COMPONENT(TrapController)
