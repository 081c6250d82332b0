#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// Keys for playing on a desktop: Space or Return press the shown screen's main
// button (PLAY, GO, the room's CONTINUE); 1, 2 and 3 choose the left, centre
// and right path; P pauses and resumes.
class DesktopControls : public engine::Component {
protected:
    void Update() override;
};
ENGINE_COMPONENT(DesktopControls)
