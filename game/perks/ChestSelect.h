#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// A closed-chest picture on the interface: tapping it hides the picture and
// shows the open chest and its sparkle.
class ChestSelect : public engine::Component {
public:
    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::GameObject> parti;

    // Bound to the picture's tap.
    void Chest();
};
ENGINE_COMPONENT(ChestSelect, open, parti)
