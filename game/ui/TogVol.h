#pragma once

#include "engine/scene/Reflect.h"
#include "game/ui/StoredSwitch.h"

// The sound switch. The listener hears everything (volume 1) while sound is
// on, nothing (0) while off.
class TogVol : public StoredSwitch {
public:
    // Flips the stored switch and sets the listener's volume, with or without a switch on screen.
    static void FlipSound();

protected:
    void OnEnable() override;
    bool IsOn() const override;
    void Flip() override { FlipSound(); }
};
ENGINE_COMPONENT(TogVol)
