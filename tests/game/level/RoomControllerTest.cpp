#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/level/RoomController.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"

namespace {

TEST(RoomController, RecordsWhereItsRoomIsAndShowsTheRoomTypesIcon) {
    engine::Engine engine;
    RoomDefinition definition;
    definition.RoomIdentities = {{RoomType::Repair, "Repair", engine::Picture("textures/ui/room_repair.png")},
                                 {RoomType::Combat, "Combat", engine::Picture("textures/ui/room_combat.png")}};
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, &definition, nullptr, {}, {});

    auto& object = engine.scene().CreateObject("Left_Room_0_Depot");
    object.transform().SetPosition({3, 0.2f, 40});
    auto& icon = engine.scene().CreateObject("Icon", &object.transform()).AddComponent<engine::Billboard>();
    auto& controller = object.AddComponent<RoomController>();
    controller.roomIcon = &icon;

    struct Case {
        RoomType type;
        const char* sprite;
    };
    for (const Case& c : {Case{RoomType::Repair, "textures/ui/room_repair.png"},
                          Case{RoomType::Combat, "textures/ui/room_combat.png"}, Case{RoomType::Mystery, ""}}) {
        SCOPED_TRACE(c.sprite);
        RoomData room;
        room.roomType = c.type;
        controller.SetRoomData(&room);
        EXPECT_EQ(room.GetRoomPosition(), (engine::Vec3{3, 0.2f, 40}));
        EXPECT_EQ(icon.sprite.path(), c.sprite);
        EXPECT_EQ(controller.GetRoomData(), &room);
    }
    controller.SetRoomData(nullptr);
    EXPECT_EQ(controller.GetRoomData(), nullptr);
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
}

}  // namespace
