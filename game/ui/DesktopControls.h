#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// Keys for playing on a desktop, each pressing a button on the screen as a
// finger would (so a covered or hidden button takes no key either): Space or
// Return press the open screen's main button (PLAY, GO, RETRY, NEXT LEVEL);
// 1, 2 and 3 the left, centre and right path; P the pause button.
class DesktopControls : public engine::Component {
protected:
    void Update() override;
};
ENGINE_COMPONENT(DesktopControls)
