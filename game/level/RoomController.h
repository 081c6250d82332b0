#pragma once

#include "engine/scene/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/level/eDifficulty.h"

class RoomData;

// On each room object of a path: shows the room's icon and difficulty, hides
// the room once it is completed (with a burst the moment it is), and marks
// the room completed last as where the player stands on the map.
class RoomController : public engine::Component {
public:
    static constexpr float kCompletionCheckDelay = 0.5f;

    bool showDifficulty = true;
    engine::Ref<engine::GameObject> roomUI;      // the marker above the path
    engine::Ref<engine::GameObject> roomObject;  // the room's body
    engine::Ref<engine::GameObject> roomExplosionFX;
    engine::Ref<engine::Billboard> roomIcon;  // shows the room type's icon
    engine::Ref<engine::GameObject> diffultyPanel;
    engine::Ref<engine::UiText> diffultyText;

    // Stores the room, records this object's world position in it and sets
    // up the display; empty for the shared start and end rooms.
    void SetRoomData(RoomData* room);
    RoomData* GetRoomData() const { return room_.get(); }
    bool IsRoomDestroyed() const { return destroyed_; }

    static engine::Color DifficultyColor(eDifficulty difficulty);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpDisplay();
    void CheckCompletion(bool initialisation);
    void ApplyCompletion(bool initialisation);
    void HandleRoomCompleted(RoomData* room);

    engine::AssetRef<RoomData> room_;
    bool destroyed_ = false;
    bool initialised_ = false;
};
ENGINE_COMPONENT(RoomController, showDifficulty, roomUI, roomObject, roomExplosionFX, roomIcon, diffultyPanel,
                 diffultyText)
