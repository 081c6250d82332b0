#pragma once

#include "engine/scene/Reflect.h"
#include "game/ui/StoredSwitch.h"

// The haptics switch.
class TogVib : public StoredSwitch {
public:
    // Flips the stored switch, with or without a switch on screen.
    static void FlipHaptics();

protected:
    bool IsOn() const override;
    void Flip() override { FlipHaptics(); }
};
ENGINE_COMPONENT(TogVib)
