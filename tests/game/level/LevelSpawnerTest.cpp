/*
 * Checks how LevelSpawner turns the records of a LevelData into a row of node objects, with an
 * optional end node behind the last. A fixture test starts from a spawner that already holds three
 * templates and the level Small.json, changes settings or records, calls SpawnLevel or
 * RespawnLevel, and reads the result back through GetSpawnedNodes. Names, positions, parents,
 * source templates and attached components are then compared with values worked out by hand. Old
 * nodes go away only at an engine step, so tests that ask whether a node is gone hold a Ref to it
 * and call Step before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/spline/PathCurve.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelData.h"
#include "game/level/LevelNodeReference.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "tests/support/VectorExpect.h"

namespace {

// Supplies a default tolerance of 1e-4, because the positions come out of float sums and need not
// match the literals bit for bit.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    testsupport::ExpectNear(actual, expected, tolerance);
}

using engine::Vec3;
using Count = PathManager::PathCount;

// RAILGUARD_TEST_FIXTURES has to be a string set by the build. Relative asset names such as
// "templates/PathNode.json" are looked up under the levelspawn folder below it.
engine::EngineOptions SpawnContent() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/levelspawn";
    return options;
}

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* o : objects) names.push_back(o ? o->name() : "<none>");
    return names;
}

// Which template a node object was made from: each template has a child saying so.
std::string Origin(const engine::GameObject& node) {
    for (const engine::Transform* child : node.transform().children()) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. The 5 is the length of "From_", so a child called "From_BossRoom" yields
        // "BossRoom".
        if (child->gameObject().name().rfind("From_", 0) == 0) return child->gameObject().name().substr(5);
    }
    return "";
}

// Googletest builds a new fixture, engine included, for every test, so nodes and settings from one
// test do not reach the next. bossRoomNodeTemplate is deliberately left unset here; the tests that
// want boss nodes built from their own template set it themselves.
class LevelSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        spawner = &engine.scene().CreateObject("Spawner").AddComponent<LevelSpawner>();
        spawner->pathNodeTemplate = Template("PathNode");
        spawner->joinedRoomNodeTemplate = Template("JoinedNode");
        spawner->endLevelNodeTemplate = Template("EndNode");
        small = engine.Find<engine::Content>()->Load<LevelData>("data/levels/Small.json");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use small
        // without checking it again.
        ASSERT_NE(small, nullptr);
        spawner->SetLevelData(small);
    }
    // Every error the content system has recorded fails the test, so a fixture file that is absent
    // or malformed is reported by name even when the assertions happen to pass.
    void TearDown() override {
        for (const auto& e : engine.Find<engine::Content>()->report().errors) ADD_FAILURE() << e.ToString();
    }

    engine::TemplateRef Template(const std::string& name) {
        return engine.Find<engine::Content>()->LoadTemplate("templates/" + name + ".json");
    }
    PathData* Path(const std::string& name) { return engine.Find<engine::Content>()->Load<PathData>("data/paths/" + name + ".json"); }

    // Needs a node that has a NodeConfigurator, since the component is used unchecked. Nodes made
    // from BareNode must not be passed in. The order is the one in which the configurator lists
    // its rooms.
    static std::vector<std::string> RoomNames(const engine::GameObject& node) {
        std::vector<std::string> names;
        for (const engine::GameObject* room : node.GetComponent<NodeConfigurator>()->RoomObjects()) {
            names.push_back(room->name());
        }
        return names;
    }

    engine::Engine engine{SpawnContent()};
    // The scene's object owns the component; this only points at it and is valid for as long as
    // engine lives.
    LevelSpawner* spawner = nullptr;
    LevelData* small = nullptr;
};

// Each level node stands 50 further along z than the one before. The end node adds 20 more to its
// regular place: 3 * 50 + 20 = 170. Level nodes are raised by 0.2 and the end node by 0.4.
TEST_F(LevelSpawnerTest, NodesStandInARowWithTheEndNodeBehindTheLast) {
    spawner->SpawnLevel();
    struct Expected {
        const char* name;
        const char* origin;
        Vec3 at;
    };
    const Expected expected[] = {
        {"00_Crossing_PathChoice", "PathChoice", {0, 0.2f, 0}},
        {"01_Depot_JoinedRoom", "JoinedRoom", {0, 0.2f, 50}},
        {"02_Lair_BossRoom", "JoinedRoom", {0, 0.2f, 100}},  // no boss template: the joined-room one
        {"03_Level_Complete_EndLevel", "EndLevel", {0, 0.4f, 170}},
    };
    const auto nodes = spawner->GetSpawnedNodes();
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_NE(nodes[i], nullptr);
        EXPECT_EQ(nodes[i]->name(), expected[i].name);
        EXPECT_EQ(Origin(*nodes[i]), expected[i].origin);
        ExpectNear(nodes[i]->transform().position(), expected[i].at);
        EXPECT_TRUE(engine::SameRotation(nodes[i]->transform().rotation(), engine::IdentityQuat()));
    }
    // The end node is also the last entry of the spawned list, which later tests rely on when they
    // use back() or index 3.
    EXPECT_EQ(spawner->GetEndLevelNode(), nodes.back());
}

// Counterpart of the fallback above: once a boss template is set, only the boss record changes its
// source, and the joined room keeps its own template.
TEST_F(LevelSpawnerTest, ABossTemplateBuildsBossNodes) {
    spawner->bossRoomNodeTemplate = Template("BossNode");
    spawner->SpawnLevel();
    std::vector<std::string> origins;
    for (const engine::GameObject* node : spawner->GetSpawnedNodes()) origins.push_back(Origin(*node));
    EXPECT_EQ(origins, (std::vector<std::string>{"PathChoice", "JoinedRoom", "BossRoom", "EndLevel"}));
}

TEST_F(LevelSpawnerTest, SpacingStartAndEndSettingsMoveTheNodes) {
    spawner->startPosition = {5, 1, -10};
    spawner->nodeSpacing = 30;
    spawner->endNodeExtraSpacing = 5;
    spawner->endLevelNodeName = "Exit";
    spawner->SpawnLevel();
    const auto nodes = spawner->GetSpawnedNodes();
    ASSERT_EQ(nodes.size(), 4u);
    // Worked from the settings: z runs -10, 20, 50 in steps of 30, and the end node lands at -10 +
    // 3 * 30 + 5 = 85. The height offsets are added to the start's y of 1, giving 1.2 and 1.4.
    const Vec3 at[] = {{5, 1.2f, -10}, {5, 1.2f, 20}, {5, 1.2f, 50}, {5, 1.4f, 85}};
    for (std::size_t i = 0; i < nodes.size(); ++i) ExpectNear(nodes[i]->transform().position(), at[i]);
    EXPECT_EQ(nodes.back()->name(), "03_Exit_EndLevel");
}

// An unset end template is acceptable as long as the end node is switched off. With it switched
// on, the same empty template stops the spawn, as the last case of the next test shows.
TEST_F(LevelSpawnerTest, WithoutTheEndNodeOnlyTheLevelsNodesAreBuilt) {
    spawner->endLevelNodeTemplate = {};
    spawner->SetEndLevelNodeEnabled(false);
    spawner->SpawnLevel();
    EXPECT_EQ(Names(spawner->GetSpawnedNodes()),
              (std::vector<std::string>{"00_Crossing_PathChoice", "01_Depot_JoinedRoom", "02_Lair_BossRoom"}));
    EXPECT_EQ(spawner->GetEndLevelNode(), nullptr);
}

// SpawnLevel checks its templates before it clears, so a bad setting leaves the current level
// standing. Each case first builds a good level, then removes one template and spawns again.
TEST_F(LevelSpawnerTest, InvalidTemplatesStopTheSpawnBeforeAnythingIsCleared) {
    struct Case {
        const char* what;
        bool path, joined, end;
    };
    const Case cases[] = {
        {"no path-node template", false, true, true},
        {"no joined-room template", true, false, true},
        {"no end template with the end node on", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three are restored because the previous case emptied one of them.
        spawner->pathNodeTemplate = Template("PathNode");
        spawner->joinedRoomNodeTemplate = Template("JoinedNode");
        spawner->endLevelNodeTemplate = Template("EndNode");
        spawner->SpawnLevel();
        // Lets the nodes replaced by this spawn really disappear and the new ones run their first
        // frame, so that the object count taken below is a settled one.
        engine.Step();
        const auto before = spawner->GetSpawnedNodes();
        ASSERT_EQ(before.size(), 4u);
        // Refs turn false once their object is destroyed, whereas the plain pointers in before
        // would tell nothing about that.
        const std::vector<engine::Ref<engine::GameObject>> kept(before.begin(), before.end());
        const std::size_t objects = engine.scene().objects().size();

        if (!c.path) spawner->pathNodeTemplate = {};
        if (!c.joined) spawner->joinedRoomNodeTemplate = {};
        if (!c.end) spawner->endLevelNodeTemplate = {};
        spawner->SpawnLevel();
        engine.Step();
        EXPECT_EQ(spawner->GetSpawnedNodes(), before);
        EXPECT_EQ(spawner->GetEndLevelNode(), before.back());
        for (const auto& node : kept) EXPECT_TRUE(node);
        // An equal count also rules out a stray parent or a half-built node left behind by the
        // refused spawn.
        EXPECT_EQ(engine.scene().objects().size(), objects);
    }
}

// RespawnLevel clears first and spawns afterwards, so here the old nodes are lost although no new
// ones can be built. That is the difference from calling SpawnLevel directly.
TEST_F(LevelSpawnerTest, RespawningWithAnInvalidTemplateOnlyClears) {
    spawner->SpawnLevel();
    const auto before = spawner->GetSpawnedNodes();
    const std::vector<engine::Ref<engine::GameObject>> old(before.begin(), before.end());
    spawner->joinedRoomNodeTemplate = {};
    spawner->RespawnLevel();
    engine.Step();
    EXPECT_TRUE(spawner->GetSpawnedNodes().empty());
    EXPECT_EQ(spawner->GetEndLevelNode(), nullptr);
    for (const auto& node : old) EXPECT_FALSE(node);
}

TEST_F(LevelSpawnerTest, ALevelWithoutNodesBuildsNothing) {
    LevelData empty;
    spawner->SetLevelData(&empty);
    spawner->SpawnLevel();
    // The second round covers having no level at all, and also stops the spawner pointing at the
    // local level before that goes out of scope.
    spawner->SetLevelData(nullptr);
    spawner->SpawnLevel();
    EXPECT_TRUE(spawner->GetSpawnedNodes().empty());
    // With nothing to build, not even the parent object is created.
    EXPECT_EQ(engine.scene().Find("Level Nodes"), nullptr);
}

TEST_F(LevelSpawnerTest, RespawningReplacesTheNodes) {
    spawner->SpawnLevel();
    const auto first = spawner->GetSpawnedNodes();
    const std::vector<engine::Ref<engine::GameObject>> old(first.begin(), first.end());
    spawner->RespawnLevel();
    const auto second = spawner->GetSpawnedNodes();
    EXPECT_EQ(Names(second), Names(first));
    // Compared before the step, while the old objects still occupy their memory, so a new node
    // cannot have been given an old address by chance.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(second[i], first[i]);
    engine.Step();
    for (const auto& node : old) EXPECT_FALSE(node);
    // Three and not four, because the end node carries no LevelNodeReference. Six would mean the
    // old nodes had survived.
    EXPECT_EQ(engine.scene().FindAll<LevelNodeReference>().size(), 3u);
    EXPECT_EQ(spawner->GetEndLevelNode(), second.back());
}

// The parent is chosen in a fixed order: an assigned nodeParent wins, then an object named "Level
// Nodes" already in the scene, then a new one of that name under the spawner. With
// createNodeParent off and none assigned, the spawner itself is used.
TEST_F(LevelSpawnerTest, TheNodeParentIsGivenFoundMadeOrTheSpawner) {
    struct Case {
        const char* what;
        bool given;
        bool existing;
        bool create;
        const char* parent;
    };
    // The first row offers every source at once to show that the assigned one wins. The last has
    // an object of the right name in the scene and must ignore it.
    const Case cases[] = {
        {"given", true, true, true, "Given"},
        {"found by name", false, true, true, "Level Nodes"},
        {"made under the spawner", false, false, true, "Level Nodes"},
        {"the spawner itself", false, true, false, "Spawner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate engine per case keeps a "Level Nodes" object made in one case from being
        // found by name in the next.
        engine::Engine local(SpawnContent());
        engine::GameObject& holder = local.scene().CreateObject("Spawner");
        // Moved off the origin so that a position wrongly taken as local to the spawner would show
        // up as x = 4 in the last check.
        holder.transform().SetPosition({4, 0, 0});
        auto& s = holder.AddComponent<LevelSpawner>();
        s.pathNodeTemplate = local.Find<engine::Content>()->LoadTemplate("templates/PathNode.json");
        s.joinedRoomNodeTemplate = local.Find<engine::Content>()->LoadTemplate("templates/JoinedNode.json");
        s.endLevelNodeTemplate = local.Find<engine::Content>()->LoadTemplate("templates/EndNode.json");
        s.SetLevelData(local.Find<engine::Content>()->Load<LevelData>("data/levels/Small.json"));
        s.createNodeParent = c.create;
        engine::GameObject* existing = c.existing ? &local.scene().CreateObject("Level Nodes") : nullptr;
        engine::GameObject* given = c.given ? &local.scene().CreateObject("Given") : nullptr;
        if (given) s.nodeParent = given;
        s.SpawnLevel();
        const auto nodes = s.GetSpawnedNodes();
        ASSERT_EQ(nodes.size(), 4u);
        const engine::Transform* parent = nodes[0]->transform().parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->gameObject().name(), c.parent);
        for (const engine::GameObject* node : nodes) EXPECT_EQ(node->transform().parent(), parent);
        // The name alone would not tell a found object from a newly made one, so identity is
        // checked too.
        if (c.existing && c.create && !c.given) {
            EXPECT_EQ(&parent->gameObject(), existing);
        }
        if (!c.existing) {
            EXPECT_EQ(parent->parent(), &holder.transform());
        }
        // The start position is a world position whatever the parent.
        ExpectNear(nodes[1]->transform().position(), {0, 0.2f, 50});
    }
}

// Name lookup matches a part of the object's name and returns the first hit in spawn order. "Room"
// occurs in both 01_Depot_JoinedRoom and 02_Lair_BossRoom, so node 1 is returned.
TEST_F(LevelSpawnerTest, NodesAreFoundByIndexAndByName) {
    spawner->SpawnLevel();
    const auto nodes = spawner->GetSpawnedNodes();
    ASSERT_EQ(nodes.size(), 4u);
    struct ByIndex {
        int index;
        engine::GameObject* node;
    };
    // One step past either end, -1 and 4 for four nodes, gives null rather than a neighbour.
    for (const ByIndex& c : {ByIndex{-1, nullptr}, ByIndex{0, nodes[0]}, ByIndex{3, nodes[3]}, ByIndex{4, nullptr}}) {
        EXPECT_EQ(spawner->GetNodeByIndex(c.index), c.node) << c.index;
    }
    struct ByName {
        const char* text;
        engine::GameObject* node;
    };
    for (const ByName& c : {ByName{"Lair", nodes[2]}, ByName{"01_", nodes[1]}, ByName{"EndLevel", nodes[3]},
                            ByName{"Room", nodes[1]}, ByName{"Swamp", nullptr}}) {
        EXPECT_EQ(spawner->GetNodeByName(c.text), c.node) << c.text;
    }
}

// The totals follow SetLevelData and SetEndLevelNodeEnabled at once; no spawn takes place in this
// test.
TEST_F(LevelSpawnerTest, TotalsCountTheEndNodeWhenItIsOn) {
    EXPECT_EQ(spawner->GetLevelData(), small);
    EXPECT_EQ(spawner->totalNodes, 3);
    EXPECT_EQ(spawner->totalNodesWithEnd, 4);
    spawner->SetEndLevelNodeEnabled(false);
    EXPECT_FALSE(spawner->IsEndLevelNodeEnabled());
    EXPECT_EQ(spawner->totalNodesWithEnd, 3);
    spawner->SetLevelData(nullptr);
    EXPECT_EQ(spawner->totalNodes, 0);
    EXPECT_EQ(spawner->totalNodesWithEnd, 0);
    spawner->SetEndLevelNodeEnabled(true);
    // The end node is counted even when there is no level, so the total is 0 + 1.
    EXPECT_EQ(spawner->totalNodesWithEnd, 1);
}

// A level node holds its record twice: in a LevelNodeReference and in its NodeConfigurator. Both
// have to agree with the LevelData entry at the same index.
TEST_F(LevelSpawnerTest, EveryLevelNodeCarriesItsRecord) {
    spawner->SpawnLevel();
    const auto nodes = spawner->GetSpawnedNodes();
    ASSERT_EQ(nodes.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        const LevelNode& record = small->nodes[i];
        SCOPED_TRACE(record.nodeName);
        const auto references = nodes[i]->GetComponents<LevelNodeReference>();
        // Exactly one, so a reference is neither missing nor added a second time.
        ASSERT_EQ(references.size(), 1u);
        EXPECT_EQ(references[0]->nodeId, record.nodeId);
        EXPECT_EQ(references[0]->nodeName, record.nodeName);
        EXPECT_EQ(references[0]->nodeType, record.nodeType);
        EXPECT_EQ(references[0]->GetNodeData().joinedRoom, record.joinedRoom);
        const NodeConfigurator& configurator = *nodes[i]->GetComponent<NodeConfigurator>();
        ASSERT_TRUE(configurator.GetNodeData());
        EXPECT_EQ(configurator.GetNodeData()->nodeName, record.nodeName);
    }
    // The end node gets a record made up by the spawner: a joined room with no room asset. A
    // configurator leaves its path builder alone for such a record, which is why the end node
    // keeps its template's layout.
    const NodeConfigurator& end = *nodes[3]->GetComponent<NodeConfigurator>();
    ASSERT_TRUE(end.GetNodeData());
    EXPECT_EQ(end.GetNodeData()->nodeName, "Level_Complete");
    EXPECT_EQ(end.GetNodeData()->nodeType, NodeType::JoinedRoom);
    EXPECT_FALSE(end.GetNodeData()->joinedRoom);
}

// Rooms are already in place when SpawnLevel returns; no engine step is needed before they are
// read.
TEST_F(LevelSpawnerTest, SpawnedNodesGetTheirPathsAndRooms) {
    spawner->SpawnLevel();
    const auto nodes = spawner->GetSpawnedNodes();
    ASSERT_EQ(nodes.size(), 4u);
    // The first path option goes left and the second right. The jump from Right_Room_0 to
    // Right_Room_2 comes from an empty entry in the second option, which uses up its number
    // without producing a room.
    EXPECT_EQ(RoomNames(*nodes[0]),
              (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Left_Room_0_Ambush",
                                        "Left_Room_1_Workshop", "Right_Room_0_Hall", "Right_Room_2_Vault"}));
    EXPECT_EQ(RoomNames(*nodes[1]),
              (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Depot"}));
    EXPECT_EQ(RoomNames(*nodes[2]),
              (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Gate"}));
    // The path reaches from 14 before the node to 23 behind it, so its middle is 4.5 past the
    // node: 100 + 4.5. The start point below follows the same rule: 50 - 14 = 36.
    ExpectNear(engine.Find<engine::Content>()->Load<RoomData>("data/rooms/Gate.json")->GetRoomPosition(), {0, 0.2f, 104.5f});
    ExpectNear(nodes[1]->GetComponent<PathManager>()->StartPoint(), {0, 0.2f, 36});
    // The end node keeps its template's own path settings and has no rooms.
    const PathManager& end = *nodes[3]->GetComponent<PathManager>();
    EXPECT_EQ(end.numberOfPaths, Count::ThreePaths);
    EXPECT_FALSE(end.useIndividualRoomCounts);
    EXPECT_TRUE(RoomNames(*nodes[3]).empty());

    // The first frame configures every node again, with the same result.
    engine.Step();
    EXPECT_EQ(RoomNames(*nodes[0]).size(), 6u);
    // 6 + 3 + 3 rooms and none for the end node. A larger number would mean that the second
    // configuration had added rooms without removing the first ones.
    EXPECT_EQ(engine.scene().FindAll<RoomController>().size(), 12u);
    EXPECT_EQ(end.GetActivePaths().size(), 3u);
    EXPECT_EQ(end.GetCenterPath()->bezierPath().NumAnchorPoints(), 4);
}

TEST_F(LevelSpawnerTest, ABossNodeWithoutItsRoomGetsANodeButNoRooms) {
    // Edits the loaded level in memory, before the spawn that reads it.
    small->nodes[2].joinedRoom = nullptr;
    spawner->SpawnLevel();
    engine::GameObject* boss = spawner->GetNodeByIndex(2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name(), "02_Lair_BossRoom");
    EXPECT_TRUE(RoomNames(*boss).empty());
    const PathManager& paths = *boss->GetComponent<PathManager>();
    // Without a room the boss node's path builder is not touched, so it has no center path yet.
    EXPECT_FALSE(paths.useIndividualRoomCounts);
    EXPECT_EQ(paths.GetCenterPath(), nullptr);
}

// The number in a name is the record's place in the list, while the position counts only nodes
// that were built. After the skipped record 1, Yard is still called 02 but stands at z 50, in the
// second place.
TEST_F(LevelSpawnerTest, RecordsWithoutATemplateAreSkippedButKeepTheirIndex) {
    LevelData level;
    // The cast makes a node type that matches no template.
    level.nodes = {LevelNode("a", "First", NodeType::PathChoice), LevelNode("b", "Odd", static_cast<NodeType>(7)),
                   LevelNode("c", "Yard", NodeType::JoinedRoom)};
    spawner->SetLevelData(&level);
    spawner->SpawnLevel();
    const auto nodes = spawner->GetSpawnedNodes();
    EXPECT_EQ(Names(nodes),
              (std::vector<std::string>{"00_First_PathChoice", "02_Yard_JoinedRoom", "03_Level_Complete_EndLevel"}));
    ASSERT_EQ(nodes.size(), 3u);
    ExpectNear(nodes[1]->transform().position(), {0, 0.2f, 50});
    // Two nodes were built, so the end node stands at 2 * 50 + 20 = 120, although its name says
    // 03, the number of records.
    ExpectNear(nodes[2]->transform().position(), {0, 0.4f, 120});
}

// Without a NodeConfigurator the spawner sets up the PathManager itself. A path choice gets one
// path per option, at most three; joined and boss nodes get a single center path whatever options
// they carry.
TEST_F(LevelSpawnerTest, NodesWithOnlyAPathBuilderAreLaidOutDirectly) {
    using Mode = PathManager::TwoPathMode;
    struct Case {
        std::vector<std::string> options;
        NodeType type;
        Count count;
        Mode mode;  // the template's own is CenterAndRight
        std::vector<std::string> paths;
    };
    // Two options must switch the mode to LeftAndRight; the other rows must leave the template's
    // mode as it was. The third row has four options and still ends with three paths. The last has
    // no room and no options, yet gets its center path, unlike a boss node with a configurator.
    const Case cases[] = {
        {{"Ridge"}, NodeType::PathChoice, Count::OnePath, Mode::CenterAndRight, {"Center Path"}},
        {{"Ridge", "Canyon"}, NodeType::PathChoice, Count::TwoPaths, Mode::LeftAndRight, {"Left Path", "Right Path"}},
        {{"Ridge", "Canyon", "Bare", "Ridge"},
         NodeType::PathChoice,
         Count::ThreePaths,
         Mode::CenterAndRight,
         {"Center Path", "Left Path", "Right Path"}},
        {{"Ridge", "Canyon"}, NodeType::JoinedRoom, Count::OnePath, Mode::CenterAndRight, {"Center Path"}},
        {{}, NodeType::BossRoom, Count::OnePath, Mode::CenterAndRight, {"Center Path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.type) << " with " << c.options.size() << " options");
        LevelData level;
        level.nodes.emplace_back("a", "Bare", c.type);
        for (const std::string& p : c.options) level.nodes.back().pathOptions.emplace_back(Path(p));
        // The same template serves all three roles, so differences between the nodes come from the
        // spawner and not from the template.
        spawner->pathNodeTemplate = Template("BareNode");
        spawner->joinedRoomNodeTemplate = Template("BareNode");
        spawner->endLevelNodeTemplate = Template("BareNode");
        spawner->SetLevelData(&level);
        spawner->SpawnLevel();
        const auto nodes = spawner->GetSpawnedNodes();
        ASSERT_EQ(nodes.size(), 2u);
        const PathManager& paths = *nodes[0]->GetComponent<PathManager>();
        EXPECT_EQ(paths.numberOfPaths, c.count);
        EXPECT_EQ(paths.twoPathMode, c.mode);
        EXPECT_FALSE(paths.useIndividualRoomCounts);
        std::vector<std::string> active;
        for (const engine::PathCurve* path : paths.GetActivePaths()) active.push_back(path->gameObject().name());
        EXPECT_EQ(active, c.paths);
        EXPECT_EQ(nodes[0]->GetComponent<LevelNodeReference>()->nodeType, c.type);

        // The end node gets one center path with one room counted on it. The three anchors are
        // that room plus the two ends.
        const PathManager& end = *nodes[1]->GetComponent<PathManager>();
        EXPECT_EQ(end.numberOfPaths, Count::OnePath);
        EXPECT_TRUE(end.useIndividualRoomCounts);
        EXPECT_EQ(end.centerPathRooms, 1);
        ASSERT_NE(end.GetCenterPath(), nullptr);
        EXPECT_EQ(end.GetCenterPath()->bezierPath().NumAnchorPoints(), 3);
    }
}

// Needs neither engine nor fixture, because the name is built by a static function from its
// arguments alone.
TEST(LevelSpawnerNames, IndexHasAtLeastTwoDigits) {
    struct Case {
        int index;
        const char* name;
        NodeType type;
        const char* text;
    };
    // 3 is padded to 03, 12 fits exactly, and 105 keeps all its digits: two is a minimum width,
    // not a limit.
    for (const Case& c : {Case{3, "Crossing", NodeType::PathChoice, "03_Crossing_PathChoice"},
                          Case{0, "Depot", NodeType::JoinedRoom, "00_Depot_JoinedRoom"},
                          Case{12, "Lair", NodeType::BossRoom, "12_Lair_BossRoom"},
                          Case{105, "", NodeType::BossRoom, "105__BossRoom"}}) {
        EXPECT_EQ(LevelSpawner::NodeObjectName(c.index, c.name, c.type), c.text);
    }
}

}  // namespace
