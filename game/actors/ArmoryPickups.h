#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// The armory's stand of weapon pick-ups: every visit shows all of them again,
// the ones taken last time included.
class ArmoryPickups : public engine::Component {
protected:
    void OnEnable() override;
};
ENGINE_COMPONENT(ArmoryPickups)
