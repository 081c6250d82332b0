/*
 * Checks how a NodeConfigurator lays out one node from its LevelNode record. A test instantiates a
 * node template, hands over a record through SetNodeData and calls ConfigureNode, which sets up
 * the node's PathManager and then places room objects along the resulting paths. An engine step
 * configures a node with a record once more on its first frame, and it is also what finally
 * removes replaced rooms. Results are read from the PathManager, from RoomObjects and from the
 * RoomData assets, which are told where their rooms stand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/spline/PathCurve.h"
#include "engine/scene/Transform.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathData.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "game/level/RoomData.h"
#include "tests/support/VectorExpect.h"

namespace {

using testsupport::ExpectNear;

using engine::Vec3;
using Count = PathManager::PathCount;

// The unnamed namespace keeps this function local to the file, so an equal name in another test
// source does not clash with it.
engine::EngineOptions SpawnContent() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/levelspawn";
    return options;
}

// Owns a new engine for each test. Nodes made within one test stay in the same scene, so loops
// over cases leave several nodes standing side by side; the checks therefore go through the node
// at hand, not the whole scene.
class NodeConfiguratorTest : public ::testing::Test {
protected:
    // Turns each recorded content error into a test failure, so a template or asset that could not
    // be loaded does not go unnoticed.
    void TearDown() override {
        for (const auto& e : engine.Find<engine::Content>()->report().errors) ADD_FAILURE() << e.ToString();
    }

    // The returned node has not had its first frame yet, so a test can still change its fields
    // before anything is laid out. The template has to carry a NodeConfigurator. Its pathManager
    // is already usable at this point, without a step.
    NodeConfigurator& MakeNode(Vec3 position = Vec3{0.0f}, const char* tmpl = "templates/PathNode.json") {
        engine::GameObject* node =
            engine.Find<engine::Content>()->Instantiate(engine.Find<engine::Content>()->LoadTemplate(tmpl), position, engine::IdentityQuat());
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<NodeConfigurator>();
    }

    // Loading the same file again gives the same object, here as in Room below. The tests depend
    // on it when they compare asset pointers or read a position that configuring has stored in the
    // asset.
    PathData* Path(const std::string& name) { return engine.Find<engine::Content>()->Load<PathData>("data/paths/" + name + ".json"); }
    RoomData* Room(const std::string& name) { return engine.Find<engine::Content>()->Load<RoomData>("data/rooms/" + name + ".json"); }

    // Builds a path-choice record with one option per name, in order. An empty name stands for an
    // option with no path asset, which still takes up its place in the list.
    LevelNode Choice(const std::vector<std::string>& paths) {
        LevelNode node("n", "Crossing", NodeType::PathChoice);
        for (const std::string& p : paths) node.pathOptions.emplace_back(p.empty() ? nullptr : Path(p));
        return node;
    }

    // Builds a joined-room or boss record. A null room leaves joinedRoom unset, the case in which
    // a node has nothing to lay out.
    LevelNode Single(NodeType type, const char* room) {
        LevelNode node("n", "Single", type);
        if (room) node.joinedRoom = Room(room);
        return node;
    }

    static std::vector<std::string> RoomNames(const NodeConfigurator& node) {
        std::vector<std::string> names;
        for (const engine::GameObject* room : node.RoomObjects()) names.push_back(room->name());
        return names;
    }

    // Gives null when the node has no such room, so a test can assert that before using it.
    static engine::GameObject* RoomNamed(const NodeConfigurator& node, const std::string& name) {
        for (engine::GameObject* room : node.RoomObjects()) {
            if (room->name() == name) return room;
        }
        return nullptr;
    }

    // Lists the paths in the order the PathManager reports them, center, left, right, and not in
    // the order of the options.
    static std::vector<std::string> PathNames(const PathManager& paths) {
        std::vector<std::string> names;
        for (const engine::PathCurve* path : paths.GetActivePaths()) names.push_back(path->gameObject().name());
        return names;
    }

    engine::Engine engine{SpawnContent()};
};

// SetNodeData fills in the type and the two counts by itself; ConfigureNode is not called here.
TEST_F(NodeConfiguratorTest, DisplayFieldsFollowTheRecord) {
    struct Case {
        const char* what;
        std::optional<LevelNode> node;
        NodeType type;
        int paths;
        int rooms;
    };
    // The room count includes empty entries: Ridge has 2 and Canyon 3, one of them empty, which
    // makes 5. An option without an asset still counts as a path but adds no rooms, hence 3 paths
    // and 3 rooms in the third row. A boss record reports one path and one room even when its room
    // is unset.
    const Case cases[] = {
        {"no record", std::nullopt, NodeType::PathChoice, 0, 0},
        {"choice", Choice({"Ridge", "Canyon"}), NodeType::PathChoice, 2, 5},
        {"choice with roomless options", Choice({"Bare", "", "Canyon"}), NodeType::PathChoice, 3, 3},
        {"choice without options", Choice({}), NodeType::PathChoice, 0, 0},
        {"joined", Single(NodeType::JoinedRoom, "Depot"), NodeType::JoinedRoom, 1, 1},
        {"boss without its room", Single(NodeType::BossRoom, nullptr), NodeType::BossRoom, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeConfigurator& node = MakeNode();
        // The first row skips this call to show the values of a node that was never given a
        // record.
        if (c.node) node.SetNodeData(*c.node);
        EXPECT_EQ(node.GetNodeType(), c.type);
        EXPECT_EQ(node.currentNodeType, c.type);
        EXPECT_EQ(node.pathCount, c.paths);
        EXPECT_EQ(node.roomCount, c.rooms);
        EXPECT_EQ(node.GetNodeData().has_value(), c.node.has_value());
    }
}

// One option uses the center path, two use left and right, three use center, left and right in
// that order. Each option's number of room entries becomes the count of its path.
TEST_F(NodeConfiguratorTest, PathOptionsChooseThePathsTheirCountsAndTheirRooms) {
    struct Case {
        std::vector<std::string> options;
        Count count;
        std::vector<std::string> paths;
        int center, left, right;
        std::vector<std::string> rooms;
    };
    // A path that gets no option keeps a count of 1, as left and right do in the first row. Canyon
    // counts 3 because its empty middle entry is included, while only the rooms numbered 0 and 2
    // appear.
    const Case cases[] = {
        {{"Ridge"},
         Count::OnePath,
         {"Center Path"},
         2,
         1,
         1,
         {"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Ambush", "Center_Room_1_Workshop"}},
        {{"Ridge", "Canyon"},
         Count::TwoPaths,
         {"Left Path", "Right Path"},
         1,
         2,
         3,
         {"Shared_Start_Room", "Shared_End_Room", "Left_Room_0_Ambush", "Left_Room_1_Workshop", "Right_Room_0_Hall",
          "Right_Room_2_Vault"}},
        {{"Canyon", "Bare", "Ridge"},
         Count::ThreePaths,
         {"Center Path", "Left Path", "Right Path"},
         3,
         0,
         2,
         {"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Hall", "Center_Room_2_Vault", "Right_Room_0_Ambush",
          "Right_Room_1_Workshop"}},
        // Options past the third are left out; an empty option gives its path no count and no rooms.
        {{"Bare", "", "Ridge", "Canyon"},
         Count::ThreePaths,
         {"Center Path", "Left Path", "Right Path"},
         0,
         1,
         2,
         {"Shared_Start_Room", "Shared_End_Room", "Right_Room_0_Ambush", "Right_Room_1_Workshop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options.size() << " options");
        NodeConfigurator& node = MakeNode();
        node.SetNodeData(Choice(c.options));
        node.ConfigureNode();
        const PathManager& paths = *node.pathManager;
        EXPECT_EQ(paths.numberOfPaths, c.count);
        EXPECT_EQ(PathNames(paths), c.paths);
        EXPECT_TRUE(paths.useIndividualRoomCounts);
        EXPECT_EQ(paths.centerPathRooms, c.center);
        EXPECT_EQ(paths.leftPathRooms, c.left);
        EXPECT_EQ(paths.rightPathRooms, c.right);
        EXPECT_EQ(RoomNames(node), c.rooms);
    }
}

// Room i of n stands at t = (i + 1) / (n + 1), which keeps rooms clear of both path ends.
TEST_F(NodeConfiguratorTest, TwoOptionsPutTheFirstOnTheLeftAndTheSecondOnTheRight) {
    NodeConfigurator& node = MakeNode();
    node.SetNodeData(Choice({"Ridge", "Canyon"}));
    node.ConfigureNode();
    const PathManager& paths = *node.pathManager;
    EXPECT_EQ(paths.twoPathMode, PathManager::TwoPathMode::LeftAndRight);
    struct Case {
        const char* room;
        const engine::PathCurve* path;
        float t;
        const char* asset;
    };
    // Ridge has two entries, giving 1/3 and 2/3. Canyon has three, giving 0.25, 0.5 and 0.75, of
    // which the middle one is empty and gets no object.
    const Case cases[] = {
        {"Left_Room_0_Ambush", paths.GetLeftPath(), 1.0f / 3, "Ambush"},
        {"Left_Room_1_Workshop", paths.GetLeftPath(), 2.0f / 3, "Workshop"},
        {"Right_Room_0_Hall", paths.GetRightPath(), 0.25f, "Hall"},
        {"Right_Room_2_Vault", paths.GetRightPath(), 0.75f, "Vault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const engine::GameObject* room = RoomNamed(node, c.room);
        ASSERT_NE(room, nullptr);
        const Vec3 at = room->transform().position();
        ExpectNear(at, c.path->PointAtTime(c.t));
        // The left path bends towards negative x. Comparing both sides of the equation also
        // catches a room that ended up on the wrong side.
        EXPECT_EQ(at.x < 0.0f, c.path == paths.GetLeftPath());
        // With no roomParent set, rooms become children of the node itself.
        EXPECT_EQ(room->transform().parent(), &node.transform());
        const auto controllers = room->GetComponents<RoomController>();
        // The room template may bring its own controller; a second one must not be added next to
        // it.
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0]->GetRoomData(), Room(c.asset));
        // The room asset knows where its room stands.
        ExpectNear(Room(c.asset)->GetRoomPosition(), at);
    }
}

// An empty entry must not close the gap: spreading two rooms evenly would put them at 1/3 and 2/3
// instead.
TEST_F(NodeConfiguratorTest, AnEmptyRoomEntryKeepsItsShareOfThePath) {
    NodeConfigurator& node = MakeNode({0, 0.2f, 50});
    node.SetNodeData(Choice({"Canyon"}));
    node.ConfigureNode();
    EXPECT_EQ(RoomNames(node), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Hall",
                                                         "Center_Room_2_Vault"}));
    // The center path runs straight from z -14 to 23 about the node: t 0.25 and 0.75.
    ExpectNear(RoomNamed(node, "Center_Room_0_Hall")->transform().position(), {0, 0.2f, 45.25f});
    // For a node at z 50 the path covers 36 to 73, a length of 37. The rooms stand at 36 + 0.25 *
    // 37 = 45.25 and 36 + 0.75 * 37 = 63.75.
    ExpectNear(RoomNamed(node, "Center_Room_2_Vault")->transform().position(), {0, 0.2f, 63.75f});
    ExpectNear(Room("Vault")->GetRoomPosition(), {0, 0.2f, 63.75f});
}

TEST_F(NodeConfiguratorTest, SharedStartAndEndRoomsStandAtTheCorrectedEnds) {
    NodeConfigurator& node = MakeNode({3, 1, 20});
    node.SetNodeData(Choice({"Ridge", "Canyon", "Bare"}));
    node.ConfigureNode();
    const PathManager& paths = *node.pathManager;
    // The ends take their height from the node and their z from it with offsets of -14 and +23, so
    // 20 gives 6 and 43. Their x is 0 although the node stands at x 3, which is why this node is
    // placed off the center line.
    ExpectNear(paths.StartPoint(), {0, 1, 6});
    ExpectNear(paths.EndPoint(), {0, 1, 43});
    struct Case {
        const char* name;
        Vec3 at;
    };
    for (const Case& c : {Case{"Shared_Start_Room", {0, 1, 6}}, Case{"Shared_End_Room", {0, 1, 43}}}) {
        SCOPED_TRACE(c.name);
        const engine::GameObject* room = RoomNamed(node, c.name);
        ASSERT_NE(room, nullptr);
        ExpectNear(room->transform().position(), c.at);
        // Placed without the template's turn.
        EXPECT_TRUE(engine::SameRotation(room->transform().rotation(), engine::IdentityQuat()));
        const auto controllers = room->GetComponents<RoomController>();
        ASSERT_EQ(controllers.size(), 1u);
        // Start and end rooms do get a controller, but no room asset belongs to them.
        EXPECT_EQ(controllers[0]->GetRoomData(), nullptr);
    }
    // Path rooms keep the room template's own turn.
    EXPECT_TRUE(engine::SameRotation(RoomNamed(node, "Center_Room_0_Ambush")->transform().rotation(),
                                     engine::FromEuler({0, 90, 0})));
}

// The marker rooms exist even without a template; only their contents are missing. Everything that
// looks them up by name or by controller keeps working.
TEST_F(NodeConfiguratorTest, WithoutAnEmptyRoomTemplatePlainObjectsMarkTheEnds) {
    NodeConfigurator& node = MakeNode({0, 0, 10});
    node.emptyRoomTemplate = {};
    node.SetNodeData(Choice({"Ridge"}));
    node.ConfigureNode();
    engine::GameObject* start = RoomNamed(node, "Shared_Start_Room");
    ASSERT_NE(start, nullptr);
    // Having no children shows that this is a plain object and not a copy of some template.
    EXPECT_TRUE(start->transform().children().empty());
    // Same offsets as with a template: 10 - 14 = -4 here and 10 + 23 = 33 for the end.
    ExpectNear(start->transform().position(), {0, 0, -4});
    ExpectNear(RoomNamed(node, "Shared_End_Room")->transform().position(), {0, 0, 33});
    ASSERT_NE(start->GetComponent<RoomController>(), nullptr);
    EXPECT_EQ(start->GetComponent<RoomController>()->GetRoomData(), nullptr);
}

// instantiateRoomTemplates governs all rooms, the shared ones included. instantiateStartEndRooms
// matters only while the first flag is on, so the third row expects an empty list.
TEST_F(NodeConfiguratorTest, PlacementFlagsLeaveOutRooms) {
    struct Case {
        bool rooms;
        bool ends;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {true, true, {"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Ambush", "Center_Room_1_Workshop"}},
        {true, false, {"Center_Room_0_Ambush", "Center_Room_1_Workshop"}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rooms " << c.rooms << ", ends " << c.ends);
        NodeConfigurator& node = MakeNode();
        node.instantiateRoomTemplates = c.rooms;
        node.instantiateStartEndRooms = c.ends;
        node.SetNodeData(Choice({"Ridge"}));
        node.ConfigureNode();
        EXPECT_EQ(RoomNames(node), c.names);
        // The paths are laid out either way.
        EXPECT_EQ(node.pathManager->GetCenterPath()->bezierPath().NumAnchorPoints(), 4);
    }
}

// A single room falls under the same spacing rule, 1 / (1 + 1), so it stands in the middle of the
// path.
TEST_F(NodeConfiguratorTest, JoinedAndBossNodesPlaceTheirRoomHalfWayAlongTheCenterPath) {
    struct Case {
        NodeType type;
        const char* room;
    };
    for (const Case& c : {Case{NodeType::JoinedRoom, "Depot"}, Case{NodeType::BossRoom, "Gate"}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        NodeConfigurator& node = MakeNode({0, 0.2f, 100});
        // Starts from the wrong layout on purpose: configuring has to bring three paths back to
        // one.
        node.pathManager->SetThreePaths();
        node.SetNodeData(Single(c.type, c.room));
        node.ConfigureNode();
        const PathManager& paths = *node.pathManager;
        EXPECT_EQ(paths.numberOfPaths, Count::OnePath);
        EXPECT_EQ(PathNames(paths), std::vector<std::string>{"Center Path"});
        EXPECT_TRUE(paths.useIndividualRoomCounts);
        EXPECT_EQ(paths.centerPathRooms, 1);
        const std::string name = std::string("Center_Room_0_") + c.room;
        EXPECT_EQ(RoomNames(node), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", name}));
        // The path runs from 86 to 123 for a node at 100, and its middle is 104.5.
        ExpectNear(RoomNamed(node, name)->transform().position(), {0, 0.2f, 104.5f});
        ExpectNear(Room(c.room)->GetRoomPosition(), {0, 0.2f, 104.5f});
        EXPECT_EQ(RoomNamed(node, name)->GetComponent<RoomController>()->GetRoomData(), Room(c.room));
    }
}

TEST_F(NodeConfiguratorTest, RoomObjectsWithoutAControllerAreGivenOne) {
    NodeConfigurator& node = MakeNode({0, 0, 50});
    // This template has no RoomController, so the configurator must add one; otherwise the room
    // asset would have nothing to be attached to.
    node.roomTemplate = engine.Find<engine::Content>()->LoadTemplate("templates/EmptyRoom.json");
    node.SetNodeData(Single(NodeType::JoinedRoom, "Depot"));
    node.ConfigureNode();
    const engine::GameObject* room = RoomNamed(node, "Center_Room_0_Depot");
    ASSERT_NE(room, nullptr);
    const auto controllers = room->GetComponents<RoomController>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->GetRoomData(), Room("Depot"));
    // The asset learns its position through the added controller just as through one from the
    // template: (36 + 73) / 2 = 54.5.
    ExpectNear(Room("Depot")->GetRoomPosition(), {0, 0, 54.5f});
}

// A record with no room or no options ends ConfigureNode before the PathManager is changed. The
// display counts do not decide this, since a boss without its room still reports one path.
TEST_F(NodeConfiguratorTest, NodesWithNothingToLayOutLeaveThePathBuilderAlone) {
    struct Case {
        const char* what;
        LevelNode node;
    };
    const Case cases[] = {
        {"boss without its room", Single(NodeType::BossRoom, nullptr)},
        {"joined without its room", Single(NodeType::JoinedRoom, nullptr)},
        {"choice without options", Choice({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeConfigurator& node = MakeNode();
        // A value that configuring would replace with OnePath, so finding it unchanged afterwards
        // proves that nothing was written.
        node.pathManager->numberOfPaths = Count::ThreePaths;
        node.SetNodeData(c.node);
        node.ConfigureNode();
        const PathManager& paths = *node.pathManager;
        EXPECT_EQ(paths.numberOfPaths, Count::ThreePaths);
        EXPECT_FALSE(paths.useIndividualRoomCounts);
        // Still null because no paths have been built yet, neither by the configurator nor by the
        // path builder itself.
        EXPECT_EQ(paths.GetCenterPath(), nullptr);
        EXPECT_TRUE(node.RoomObjects().empty());
    }
}

// Both things are needed, a record and a path builder. If either is absent, ConfigureNode returns
// without placing rooms.
TEST_F(NodeConfiguratorTest, NothingHappensWithoutARecordOrAPathBuilder) {
    NodeConfigurator& unset = MakeNode();
    unset.ConfigureNode();
    EXPECT_TRUE(unset.RoomObjects().empty());
    EXPECT_EQ(unset.pathManager->GetCenterPath(), nullptr);

    NodeConfigurator& alone = MakeNode();
    // Keeps hold of the component before the node's pointer to it is cleared, so that it can be
    // checked at the end.
    PathManager& paths = *alone.pathManager;
    alone.pathManager = nullptr;
    alone.SetNodeData(Choice({"Ridge"}));
    alone.ConfigureNode();
    // Runs the first frame as well, which must not lay out the node either while the pointer is
    // null.
    engine.Step();
    EXPECT_TRUE(alone.RoomObjects().empty());
    EXPECT_FALSE(paths.useIndividualRoomCounts);
}

// Follows one set of rooms through replacement: marked for destruction at once, gone from the
// node's own list at once, and removed from the scene at the next step.
TEST_F(NodeConfiguratorTest, ConfiguringAgainReplacesTheRooms) {
    NodeConfigurator& node = MakeNode();
    node.SetNodeData(Choice({"Ridge", "Canyon"}));
    node.ConfigureNode();
    const auto names = RoomNames(node);
    // Refs are used because the objects are looked at again after they may have been destroyed.
    std::vector<engine::Ref<engine::GameObject>> first;
    for (engine::GameObject* room : node.RoomObjects()) first.emplace_back(room);
    ASSERT_EQ(first.size(), 6u);

    node.ConfigureNode();
    // The old rooms still exist here and can be asked; only the step below removes them.
    for (const auto& room : first) EXPECT_TRUE(room->destroyPending());
    EXPECT_EQ(RoomNames(node), names);

    // Its first frame configures it once more.
    engine.Step();
    for (const auto& room : first) EXPECT_FALSE(room);
    EXPECT_EQ(RoomNames(node), names);
    // The rooms of the second call have been replaced as well by now, so six means that just the
    // latest set is left in the scene.
    EXPECT_EQ(engine.scene().FindAll<RoomController>().size(), 6u);
}

TEST_F(NodeConfiguratorTest, TheFirstFrameConfiguresANodeThatHasARecord) {
    NodeConfigurator& node = MakeNode();
    // Writes the field directly instead of calling SetNodeData, like a record that was already
    // stored in the node. Nothing is placed until the frame runs.
    node.nodeData = Choice({"Canyon"});
    EXPECT_TRUE(node.RoomObjects().empty());
    engine.Step();
    EXPECT_EQ(RoomNames(node), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Hall",
                                                         "Center_Room_2_Vault"}));
}

// The parent decides only where rooms hang in the hierarchy. Their world positions are still taken
// from the node's paths.
TEST_F(NodeConfiguratorTest, RoomsGoUnderTheRoomParentWhereTheyStand) {
    NodeConfigurator& node = MakeNode({0, 0, 50});
    engine::GameObject& holder = engine.scene().CreateObject("Rooms");
    // An offset on all three axes, so that a room placed relative to this holder would miss its
    // expected position.
    holder.transform().SetPosition({7, 3, -2});
    node.roomParent = holder;
    node.SetNodeData(Single(NodeType::JoinedRoom, "Depot"));
    node.ConfigureNode();
    ASSERT_EQ(node.RoomObjects().size(), 3u);
    for (const engine::GameObject* room : node.RoomObjects()) {
        EXPECT_EQ(room->transform().parent(), &holder.transform()) << room->name();
    }
    ExpectNear(RoomNamed(node, "Center_Room_0_Depot")->transform().position(), {0, 0, 54.5f});
    ExpectNear(RoomNamed(node, "Shared_Start_Room")->transform().position(), {0, 0, 36});
}

// ClearRooms works from the configurator's own list and not from the node's children, so other
// objects under the node are left alone.
TEST_F(NodeConfiguratorTest, ClearingRoomsDestroysOnlyItsOwn) {
    NodeConfigurator& node = MakeNode();
    // A child of the node, just as the rooms are, and therefore at risk if clearing went by
    // parent.
    engine::GameObject& other = engine.scene().CreateObject("Other", &node.transform());
    node.SetNodeData(Choice({"Ridge"}));
    node.ConfigureNode();
    ASSERT_FALSE(node.RoomObjects().empty());
    node.ClearRooms();
    EXPECT_TRUE(node.RoomObjects().empty());
    const engine::Ref<engine::GameObject> kept = other;
    engine.Step();  // (the first frame places them again)
    EXPECT_TRUE(kept);
    // Two shared rooms and the two from Ridge. The cleared set is gone and does not add to the
    // count.
    EXPECT_EQ(engine.scene().FindAll<RoomController>().size(), 4u);
}

}  // namespace
