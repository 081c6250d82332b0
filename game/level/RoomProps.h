#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/level/PropPlacement.h"

// The mines and barrels laid out in the arena for the rooms this object is
// shown in. Each prop is made once, under this object, the first time it is
// shown; every later showing (the next room of those kinds) brings back the
// props spent in the last one, armed, so each fight starts with the full
// layout. Within a fight a spent prop comes back on its own timer.
class RoomProps : public engine::Component {
public:
    std::vector<PropPlacement> props;

    // The made props by layout entry; an entry whose template made nothing is empty.
    const std::vector<engine::Ref<engine::GameObject>>& placed() const { return placed_; }

protected:
    void OnEnable() override;

private:
    void Place(std::size_t index);

    std::vector<engine::Ref<engine::GameObject>> placed_;
};
ENGINE_COMPONENT(RoomProps, props)
