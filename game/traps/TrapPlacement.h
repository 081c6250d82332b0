#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/level/PropPlacement.h"

// The traps laid out beside the track: made once, when the scene loads, under
// `parent` (the arena), and handed to the registry in list order, which is
// each type's activation order. The registry keeps them hidden until perks
// switch them on.
class TrapPlacement : public engine::Component {
public:
    std::vector<PropPlacement> traps;
    engine::Ref<engine::GameObject> parent;

    const std::vector<engine::Ref<engine::GameObject>>& placed() const { return placed_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::GameObject>> placed_;
};
ENGINE_COMPONENT(TrapPlacement, traps, parent)
