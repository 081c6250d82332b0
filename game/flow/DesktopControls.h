#pragma once

#include "engine/Component.h"
#include "engine/Reflect.h"

// Keys for playing on a desktop: Space or
// Return starts the run and then steps on (into the next room, to the end
// point, on to the next node); 1, 2 and 3 choose a path; P pauses and resumes.
class DesktopControls : public engine::Component {
protected:
    void Update() override;
};
ENGINE_COMPONENT(DesktopControls)
