/*
 * Keeps placed_ matched to props index by index, making what is absent and reviving explosive
 * props already spent.
 */
#include "game/level/RoomProps.h"

#include "engine/runtime/Content.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ExplosiveProps.h"

void RoomProps::OnEnable() {
    // Growing the list keeps the refs already held and adds empty ones, so props made earlier are
    // found again.
    placed_.resize(props.size());
    for (std::size_t i = 0; i < props.size(); ++i) {
        engine::GameObject* made = placed_[i].get();
        // An entry whose template made nothing stays empty and is tried again at the next enable.
        if (!made) {
            Place(i);
            continue;
        }
        if (ExplosiveProps* prop = made->GetComponent<ExplosiveProps>(); prop && prop->destroyed) prop->Respawn();
    }
}

void RoomProps::Place(std::size_t index) {
    const PropPlacement& entry = props[index];
    engine::GameObject* made = engine::Instantiate(entry.prop, &transform());
    if (!made) return;
    made->transform().SetLocalPosition(entry.position);
    made->transform().SetLocalRotation(engine::FromEuler(engine::Vec3(0.0f, entry.yaw, 0.0f)));
    placed_[index] = *made;
}
