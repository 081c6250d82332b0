#pragma once

#include "engine/scene/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

class RoomData;

// On each room object of a path: knows its room asset and where the room
// stands. The room runtime gives it its display and completion behaviour.
class RoomController : public engine::Component {
public:
    bool showDifficulty = true;
    engine::Ref<engine::GameObject> roomUI;      // the marker above the path
    engine::Ref<engine::GameObject> roomObject;  // the room's body
    engine::Ref<engine::GameObject> roomExplosionFX;
    engine::Ref<engine::Billboard> roomIcon;  // shows the room type's icon

    // Stores the room, records this object's world position in it and shows
    // its type's icon; empty for the shared start and end rooms.
    void SetRoomData(RoomData* room);
    RoomData* GetRoomData() const { return room_.get(); }

private:
    engine::AssetRef<RoomData> room_;
};
ENGINE_COMPONENT(RoomController, showDifficulty, roomUI, roomObject, roomExplosionFX, roomIcon)
