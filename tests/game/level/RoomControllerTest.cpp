/*
 * Hands a RoomController rooms in different states and checks what the scene shows for them: an
 * icon by room type, a coloured difficulty label, and a marker, body and burst that change on
 * completion. Completion reaches the controller in three ways, each tested apart: already set when
 * the room is handed over, raised through RoomManager::OnRoomCompleted, or found by a delayed
 * check once the object is shown again. DataManager holds static state, so the test that installs
 * a room definition also takes it out.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/level/RoomController.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"
#include "game/level/RoomManager.h"

namespace {

TEST(RoomController, RecordsWhereItsRoomIsAndShowsTheRoomTypesIcon) {
    engine::Engine engine;
    RoomDefinition definition;
    // Mystery has no entry here, so the last case below looks up a type the definition lacks and
    // expects an empty sprite path.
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
    // One controller serves all three rooms, so each call must replace the icon of the one before.
    // Mystery comes last on purpose: an icon left over from Combat would show up there.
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
    // The definition is a local passed by address, so it is taken out before the test returns and
    // it goes out of scope.
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
}

TEST(RoomController, DifficultiesHaveTheirColoursAndAnythingElseIsWhite) {
    struct Case {
        eDifficulty difficulty;
        engine::Color color;
    };
    const Case cases[] = {
        {eDifficulty::Easy, {0, 1, 0, 1}},        {eDifficulty::Medium, {0, 1, 1, 1}},
        {eDifficulty::Hard, {1, 0.64f, 0, 1}},    {eDifficulty::VeryHard, {0.6f, 0, 0, 1}},
        {eDifficulty::Extreme, {1, 0, 1, 1}},     {eDifficulty::Impossible, {1, 0, 0, 1}},
        {static_cast<eDifficulty>(17), {1, 1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(RoomController::DifficultyColor(c.difficulty), c.color) << int(c.difficulty);
}

// A room object of a path with its marker, body and burst, beside the room runtime.
struct RoomOnPath {
    // Members are built in this order: the engine comes before the objects made in its scene, and
    // each parent before the children that take its transform.
    engine::Engine engine;
    RoomManager* rooms = &engine.scene().CreateObject("Rooms").AddComponent<RoomManager>();
    engine::GameObject& object = engine.scene().CreateObject("Room");
    engine::GameObject& marker = engine.scene().CreateObject("Marker", &object.transform());
    engine::GameObject& body = engine.scene().CreateObject("Body", &object.transform());
    engine::GameObject& burst = engine.scene().CreateObject("Burst", &object.transform());
    engine::GameObject& panel = engine.scene().CreateObject("Panel", &object.transform());
    engine::UiText& label = engine.scene().CreateObject("Label", &panel.transform()).AddComponent<engine::UiText>();
    RoomController& controller = object.AddComponent<RoomController>();
    RoomData room;

    RoomOnPath() {
        controller.roomUI = &marker;
        controller.roomObject = &body;
        controller.roomExplosionFX = &burst;
        controller.diffultyPanel = &panel;
        controller.diffultyText = &label;
        // Starts hidden, so a test that finds it active knows the controller showed it.
        panel.SetActive(false);
        room.roomId = "path_room";
        room.roomDifficulty = eDifficulty::Hard;
        engine.Step();
    }
};

TEST(RoomController, AFightingRoomShowsItsDifficultyAndACompletedOneIsHiddenAtOnce) {
    RoomOnPath path;
    // Completed before the controller sees it; the marker and body must then be off without a
    // single engine step.
    path.room.setIsRoomCompleted(true);
    path.controller.SetRoomData(&path.room);
    EXPECT_TRUE(path.panel.activeSelf());
    EXPECT_EQ(path.label.text, "Hard");
    EXPECT_EQ(path.label.color, RoomController::DifficultyColor(eDifficulty::Hard));
    EXPECT_FALSE(path.marker.activeSelf());
    EXPECT_FALSE(path.body.activeSelf());
    EXPECT_TRUE(path.controller.IsRoomDestroyed());
    // Runs well past the half-second check, which could otherwise still bring a late burst.
    path.engine.RunSeconds(1.0);
    EXPECT_FALSE(path.burst.activeSelf()) << "no burst for a room completed on an earlier visit";
}

TEST(RoomController, ItsOwnRoomsCompletionHidesItWithABurst) {
    RoomOnPath path;
    path.controller.SetRoomData(&path.room);
    // Lets the delayed check pass while the room is still open, so the hiding below can only come
    // from the event.
    path.engine.RunSeconds(1.0);
    EXPECT_TRUE(path.marker.activeSelf());
    RoomData other;
    RoomManager::OnRoomCompleted.Raise(&other);
    EXPECT_TRUE(path.body.activeSelf()) << "another room's completion is not this one's";
    RoomManager::OnRoomCompleted.Raise(&path.room);
    EXPECT_FALSE(path.marker.activeSelf());
    EXPECT_FALSE(path.body.activeSelf());
    EXPECT_TRUE(path.burst.activeSelf());
    EXPECT_TRUE(path.controller.IsRoomDestroyed());
}

TEST(RoomController, ARoomCompletedWhileItsPathWasHiddenBecomesWhereThePlayerStands) {
    RoomOnPath path;
    RoomData earlier;
    earlier.roomId = "earlier_room";
    earlier.setIsCurrentRoom(true);
    // Gives the handover something to release: the earlier room must lose its current flag when
    // this one gains it.
    path.rooms->SetPreviousCurrentRoom(&earlier);
    path.controller.SetRoomData(&path.room);
    path.engine.RunSeconds(1.0);
    path.object.SetActive(false);  // the path view goes while the room is fought
    path.room.setIsRoomCompleted(true);
    RoomManager::OnRoomCompleted.Raise(&path.room);
    path.object.SetActive(true);
    // 0.3 s after showing the object is short of the 0.5 s delay, the next 0.3 s makes 0.6 s and
    // passes it. The marker still being up here also shows that the event raised while hidden was
    // not acted on.
    path.engine.RunSeconds(0.3);
    EXPECT_TRUE(path.marker.activeSelf()) << "the check waits half a second";
    path.engine.RunSeconds(0.3);
    EXPECT_FALSE(path.marker.activeSelf());
    EXPECT_TRUE(path.burst.activeSelf());
    EXPECT_FALSE(earlier.isCurrentRoom());
    EXPECT_TRUE(path.room.isCurrentRoom());
    EXPECT_EQ(path.rooms->previousCurrentRoom.get(), &path.room);
}

}  // namespace
