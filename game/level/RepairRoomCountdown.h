#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"

class RoomData;

// Ends a repair room when its repair time has run out: the room manager's
// repair time, then half a second. The room display's countdown will take
// this over; until then this keeps repair rooms from waiting for a press.
class RepairRoomCountdown : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleRoomStarted(RoomData* room);
    engine::Routine CountDown(engine::Ref<RoomData> room);
};
ENGINE_COMPONENT(RepairRoomCountdown)
