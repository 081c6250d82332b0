/*
 * Tests of how a path manager lays out a left, a center and a right curve through a row of rooms,
 * shows some of them, selects one and makes its track glow. Every test builds its own engine, so
 * scenes and selections do not leak between cases. Settings are written first and then applied by
 * a call such as SetNumberOfPaths, UpdatePaths or CreateAndApplyAllPaths, or by the first frame;
 * results are read back from the curves, the scene and the raised events. The glow tests load a
 * decorated node from fixture content and must run frames first, because there is nothing to
 * colour until track pieces are laid and their materials collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BezierPath.h"
#include "engine/runtime/Content.h"
#include "engine/scene/ContentFile.h"
#include "engine/runtime/Engine.h"
#include "engine/render/MaterialInstance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/PathCurve.h"
#include "engine/spline/PathDecorator.h"
#include "engine/scene/Transform.h"
#include "game/level/PathManager.h"
#include "tests/support/VectorExpect.h"

namespace {

// Gives the shared vector check a default tolerance of 1e-4, loose enough for positions that went
// through float division and a transform.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    // The namespace must be spelled out: an unqualified call would find this wrapper itself and
    // recurse.
    testsupport::ExpectNear(actual, expected, tolerance);
}

using engine::Vec3;
using Count = PathManager::PathCount;
using Mode = PathManager::TwoPathMode;

// Colour overload, picked by the type of the first argument. Alpha is compared as well, since the
// glow tests expect it to change.
void ExpectNear(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Adds a manager to a fresh node without running a frame, so no first-frame layout has happened
// yet and the caller can still change settings. The returned reference points into the engine's
// scene, so the engine has to outlive it.
PathManager& MakeManager(engine::Engine& engine, Vec3 position = Vec3{0.0f}) {
    engine::GameObject& node = engine.scene().CreateObject("Node");
    node.transform().SetPosition(position);
    return node.AddComponent<PathManager>();
}

// The anchors of a path, in world space.
std::vector<Vec3> Anchors(const engine::PathCurve& path) {
    // On a cubic curve every third control point is an anchor and the two between are handles, so
    // anchors 0, 1 and 2 sit at control points 0, 3 and 6.
    std::vector<Vec3> anchors;
    for (int k = 0; k < path.bezierPath().NumAnchorPoints(); ++k) anchors.push_back(path.WorldControlPoint(3 * k));
    return anchors;
}

// Turns paths into object names so a failed comparison prints readable text. A null entry becomes
// a marker instead of being dereferenced.
std::vector<std::string> Names(const std::vector<engine::PathCurve*>& paths) {
    std::vector<std::string> names;
    for (const engine::PathCurve* path : paths) names.push_back(path ? path->gameObject().name() : "<none>");
    return names;
}

// A one-object template, for the settings that only need one to be set.
engine::TemplateRef OneObjectTemplate() {
    // The template is put together in memory, so tests that use it need no content folder. One
    // named root is all it holds.
    auto file = std::make_shared<engine::ContentFile>();
    file->path = "templates/Marker.json";
    file->roots.push_back(engine::ObjectSpec{});
    file->roots.back().name = "Marker";
    return engine::TemplateRef(file);
}

// Counts exact name matches over the whole scene, children included. A count shows duplicates,
// which a lookup by name would hide.
int CountNamed(engine::Engine& engine, const std::string& name) {
    int count = 0;
    for (const auto& object : engine.scene().objects()) count += object->name() == name ? 1 : 0;
    return count;
}

// Covers the offset rule with the default settings: side -1, 0 or 1 multiplies the sideways
// separation, and the rooms divide the stretch from start to end evenly.
TEST(PathManager, PointsFanOutAroundTheRooms) {
    struct Case {
        int side;
        int rooms;
        std::vector<Vec3> points;
    };
    // The default stretch runs from z -14 to 23, a length of 37. Three rooms make four steps of
    // 9.25, so the first room is at -14 + 9.25 = -4.75. Ends sit 0.8 to the side, rooms 5.5, and
    // middle rooms 6.0. Zero rooms and one room both give a single point halfway, at 4.5, without
    // the boost. Side 0 stays on the line even where a side path would be boosted.
    const Case cases[] = {
        {0, 1, {{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}}},
        {0, 0, {{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}}},
        {-1, 1, {{-0.8f, 0, -14}, {-5.5f, 0, 4.5f}, {-0.8f, 0, 23}}},
        {-1, 3, {{-0.8f, 0, -14}, {-5.5f, 0, -4.75f}, {-6.0f, 0, 4.5f}, {-5.5f, 0, 13.75f}, {-0.8f, 0, 23}}},
        // Two rooms have no middle room, so no boost.
        {1, 2, {{0.8f, 0, -14}, {5.5f, 0, -14 + 37.0f / 3}, {5.5f, 0, -14 + 74.0f / 3}, {0.8f, 0, 23}}},
        {1, 4, {{0.8f, 0, -14}, {5.5f, 0, -6.6f}, {6.0f, 0, 0.8f}, {6.0f, 0, 8.2f}, {5.5f, 0, 15.6f}, {0.8f, 0, 23}}},
        {0, 4, {{0, 0, -14}, {0, 0, -6.6f}, {0, 0, 0.8f}, {0, 0, 8.2f}, {0, 0, 15.6f}, {0, 0, 23}}},
    };
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", rooms " << c.rooms);
        const auto points = manager.PathPoints(c.side, c.rooms);
        // The sizes must match before the loop indexes both lists, so a mismatch ends the test
        // here.
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], c.points[i]);
    }
}

// Uses settings unlike the defaults, and a start and end off the axis, to show that offsets are
// added to the configured x instead of replacing it.
TEST(PathManager, PointsFollowTheSeparationSettings) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.startPoint = {1, 0, 0};
    manager.endPoint = {1, 0, 12};
    manager.startEndSeparation = 2.0f;
    manager.middleSeparation = 3.0f;
    manager.centerRoomBoost = 1.0f;
    // Side -1 from x = 1 gives 1 - 2 = -1 at the ends and 1 - 3 = -2 at the rooms. Two rooms split
    // the length of 12 into steps of 4.
    const std::vector<Vec3> expected = {{-1, 0, 0}, {-2, 0, 4}, {-2, 0, 8}, {-1, 0, 12}};
    const auto two = manager.PathPoints(-1, 2);
    ASSERT_EQ(two.size(), expected.size());
    for (std::size_t i = 0; i < two.size(); ++i) ExpectNear(two[i], expected[i]);
    const auto three = manager.PathPoints(1, 3);
    // Three rooms plus both ends. The steps are now 12 / 4 = 3, and the rooms sit at 1 + 3 = 4,
    // with the middle one at 4 + 1 = 5.
    ASSERT_EQ(three.size(), 5u);
    ExpectNear(three[1], {4, 0, 3});
    ExpectNear(three[2], {5, 0, 6});  // the middle room gets the boost
    ExpectNear(three[3], {4, 0, 9});
}

TEST(PathManager, MiddleRoomsOfARow) {
    // Indexed by the number of rooms, with rooms counted from 1. Fewer than three rooms have no
    // middle. Six rooms give 2, 3, 4, so the group need not be centered exactly in an even row.
    const std::vector<std::vector<int>> middles = {
        {}, {}, {}, {2}, {2, 3}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {3, 4, 5},
    };
    for (int n = 0; n < static_cast<int>(middles.size()); ++n) {
        SCOPED_TRACE(n);
        std::vector<int> found;
        // Also asks about 0 and n + 1, the positions of the start and end points, which must not
        // count as middle rooms.
        for (int i = 0; i <= n + 1; ++i) {
            if (PathManager::IsMiddleRoom(i, n)) found.push_back(i);
        }
        EXPECT_EQ(found, middles[static_cast<std::size_t>(n)]);
    }
}

TEST(PathManager, EachCountAndModeShowsItsPathsWithTheirOffsets) {
    struct Case {
        Count count;
        Mode mode;
        std::vector<std::string> active;
        std::vector<int> sides;
    };
    // The sides are listed in the order of the active paths: center comes first when shown, then
    // left, then right. The mode matters only for two paths; the last row sets CenterAndLeft and
    // still expects all three.
    const Case cases[] = {
        {Count::OnePath, Mode::LeftAndRight, {"Center Path"}, {0}},
        {Count::TwoPaths, Mode::LeftAndRight, {"Left Path", "Right Path"}, {-1, 1}},
        {Count::TwoPaths, Mode::CenterAndLeft, {"Center Path", "Left Path"}, {0, -1}},
        {Count::TwoPaths, Mode::CenterAndRight, {"Center Path", "Right Path"}, {0, 1}},
        {Count::ThreePaths, Mode::CenterAndLeft, {"Center Path", "Left Path", "Right Path"}, {0, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.count) << " paths, " << engine::EnumName(c.mode));
        engine::Engine engine;
        PathManager& manager = MakeManager(engine);
        // Room count and mode are written before SetNumberOfPaths, because that call does the
        // laying out. With three rooms each path gets five anchors.
        manager.numberOfRooms = 3;
        manager.twoPathMode = c.mode;
        manager.SetNumberOfPaths(c.count);
        const auto active = manager.GetActivePaths();
        EXPECT_EQ(Names(active), c.active);
        // Bounded by both lists, because the name check above does not stop the test when the
        // counts differ.
        for (std::size_t i = 0; i < active.size() && i < c.sides.size(); ++i) {
            const auto anchors = Anchors(*active[i]);
            const auto expected = manager.PathPoints(c.sides[i], 3);
            ASSERT_EQ(anchors.size(), expected.size()) << c.active[i];
            for (std::size_t k = 0; k < anchors.size(); ++k) ExpectNear(anchors[k], expected[k]);
        }
        // The getters return hidden paths too. A path outside the active list exists as an
        // inactive object, so it is checked for being off, not for being absent.
        for (engine::PathCurve* path : {manager.GetCenterPath(), manager.GetLeftPath(), manager.GetRightPath()}) {
            ASSERT_NE(path, nullptr);
            const bool listed = std::find(active.begin(), active.end(), path) != active.end();
            EXPECT_EQ(path->gameObject().activeSelf(), listed) << path->gameObject().name();
        }
    }
}

TEST(PathManager, MissingPathsAreMadeAsChildrenAndGivenPathsAreKept) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    // The name contains "Left" but is not the default "Left Path", so the test can tell a kept
    // object from one the manager made.
    engine::GameObject& track = engine.scene().CreateObject("My Left Track", &manager.transform());
    auto& own = track.AddComponent<engine::PathCurve>();
    // Has to be assigned before the paths are set up; the manager fills only the slots that are
    // still empty.
    manager.leftPath = own;
    manager.SetThreePaths();
    EXPECT_EQ(manager.GetLeftPath(), &own);
    EXPECT_EQ(Names(manager.GetActivePaths()),
              (std::vector<std::string>{"Center Path", "My Left Track", "Right Path"}));
    for (engine::PathCurve* path : manager.GetActivePaths()) {
        EXPECT_EQ(path->transform().parent(), &manager.transform());
        // The default room count is below two, which yields start, one middle point and end.
        EXPECT_EQ(path->bezierPath().NumAnchorPoints(), 3);
        EXPECT_FALSE(path->bezierPath().isClosed());
        EXPECT_EQ(path->bezierPath().space(), engine::PathSpace::XZ);
        EXPECT_EQ(path->bezierPath().controlMode(), engine::ControlMode::Automatic);
    }
    // The own path is still named after its side.
    EXPECT_EQ(PathManager::GetPathDisplayName(&own), "Left");
    // The supplied curve keeps its object but gets the manager's layout: its middle anchor moves
    // to the left offset.
    ExpectNear(Anchors(own)[1], {-5.5f, 0, 4.5f});
    // Asking again makes no more paths.
    manager.UpdatePaths();
    EXPECT_EQ(CountNamed(engine, "Center Path"), 1);
    EXPECT_EQ(CountNamed(engine, "Right Path"), 1);
}

TEST(PathManager, HiddenPathsAreStillMadeOpenAndFlat) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    // Makes all three paths whatever count is configured, so the right path can be dereferenced on
    // the next line.
    manager.UpdatePaths();
    engine::PathCurve& right = *manager.GetRightPath();
    // A closed loop with differing heights breaks both rules at once, so the test shows that a
    // hidden path is opened as well as flattened.
    const std::vector<Vec3> loop = {{0, 2, 0}, {3, 1, 3}, {0, 4, 6}};
    right.SetBezierPath(engine::BezierPath(loop, true, engine::PathSpace::XYZ));
    manager.SetNumberOfPaths(Count::OnePath);
    EXPECT_FALSE(right.gameObject().activeSelf());
    const engine::BezierPath& path = right.bezierPath();
    EXPECT_FALSE(path.isClosed());
    EXPECT_EQ(path.space(), engine::PathSpace::XZ);
    EXPECT_EQ(path.NumAnchorPoints(), 3);
    // Control point 3 is the second anchor. It went from {3, 1, 3} to {3, 0, 3}: the height is
    // dropped, but x and z stay as they were. A hidden path is normalized, not laid out again, or
    // this would read {5.5, 0, 4.5}.
    ExpectNear(path.GetPoint(3), {3, 0, 3});
}

TEST(PathManager, RoomCountsAreUniformOrPerPath) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    // Every count differs from the others, so a value taken from the wrong field shows up.
    manager.numberOfRooms = 2;
    manager.centerPathRooms = 4;
    manager.leftPathRooms = 0;
    manager.rightPathRooms = 6;
    manager.SetNumberOfPaths(Count::ThreePaths);
    struct Case {
        engine::PathCurve* path;
        int uniform;
        int individual;
    };
    engine::GameObject& other = engine.scene().CreateObject("Spur");
    auto& spur = other.AddComponent<engine::PathCurve>();
    // A curve whose name matches no side, and a null path, have no count of their own and fall
    // back to the uniform one. The count is returned as stored: the left path reports 0 even
    // though its layout still has a middle point.
    const Case cases[] = {
        {manager.GetCenterPath(), 2, 4},
        {manager.GetLeftPath(), 2, 0},
        {manager.GetRightPath(), 2, 6},
        {&spur, 2, 2},
        {nullptr, 2, 2},
    };
    // Each pass ends with individual counts switched on, and the layout check after the loop
    // depends on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(PathManager::GetPathDisplayName(c.path));
        manager.SetUseIndividualRoomCounts(false);
        EXPECT_EQ(manager.GetRoomCountForPath(c.path), c.uniform);
        manager.SetUseIndividualRoomCounts(true);
        EXPECT_EQ(manager.GetRoomCountForPath(c.path), c.individual);
    }
    // The laid-out paths follow the individual counts (fewer than two rooms give three points).
    manager.UpdatePaths();
    // Anchors are the rooms plus two ends: 4 gives 6 and 6 gives 8, while 0 is laid out like one
    // room and gives 3.
    EXPECT_EQ(manager.GetCenterPath()->bezierPath().NumAnchorPoints(), 6);
    EXPECT_EQ(manager.GetLeftPath()->bezierPath().NumAnchorPoints(), 3);
    EXPECT_EQ(manager.GetRightPath()->bezierPath().NumAnchorPoints(), 8);
    manager.SetUseIndividualRoomCounts(false);
    manager.UpdatePaths();
    for (engine::PathCurve* path : manager.GetActivePaths()) EXPECT_EQ(path->bezierPath().NumAnchorPoints(), 4);
}

TEST(PathManager, ExtensionsClampRoomCountsAndTheSettersDoNot) {
    struct Case {
        int given;
        int stored;
    };
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    // The three paths get the value, one more and one less, so the limits 0 and 10 are crossed at
    // different rows. For 10 the left path is given 11 and stores 10; for 0 the right path is
    // given -1 and stores 0.
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{7, 7}, Case{10, 10}, Case{11, 10}}) {
        SCOPED_TRACE(c.given);
        PathManagerExtensions::SetCenterPathRooms(manager, c.given);
        PathManagerExtensions::SetLeftPathRooms(manager, c.given + 1);
        PathManagerExtensions::SetRightPathRooms(manager, c.given - 1);
        EXPECT_EQ(manager.centerPathRooms, c.stored);
        EXPECT_EQ(manager.leftPathRooms, std::clamp(c.given + 1, 0, 10));
        EXPECT_EQ(manager.rightPathRooms, std::clamp(c.given - 1, 0, 10));
    }
    PathManagerExtensions::SetUseIndividualRoomCounts(manager, true);
    EXPECT_TRUE(manager.useIndividualRoomCounts);
    PathManagerExtensions::SetUseIndividualRoomCounts(manager, false);
    EXPECT_FALSE(manager.useIndividualRoomCounts);
    // The manager's own setter stores the number unchanged, even above the limit that the
    // extension applies.
    manager.SetCenterPathRooms(12);
    EXPECT_EQ(manager.centerPathRooms, 12);
}

TEST(PathManager, TheFirstFrameLaysOutTheConfiguredPaths) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine, {0, 0, 100});
    // Written straight to the fields, without the setters, so nothing is laid out until the first
    // frame picks the values up.
    manager.numberOfPaths = Count::TwoPaths;
    manager.twoPathMode = Mode::CenterAndRight;
    EXPECT_FALSE(manager.HasActivePaths());
    engine.Step();
    EXPECT_TRUE(manager.HasCenterPath());
    EXPECT_FALSE(manager.HasLeftPath());
    EXPECT_TRUE(manager.HasRightPath());
    // The node stands at z = 100, so the right path ends at 100 + 23 = 123 with x at the end
    // separation of 0.8. Halfway along, the center path is at 100 + 4.5.
    ExpectNear(manager.GetRightPath()->PointAtTime(1.0f), {0.8f, 0, 123});
    ExpectNear(manager.GetCenterPath()->PointAtTime(0.5f), {0, 0, 104.5f});
}

TEST(PathManager, TwoPathModeOnlyReconfiguresWhenTwoPathsAreShown) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.SetNumberOfPaths(Count::ThreePaths);
    // With three paths shown the mode is only stored. It takes effect at the later SetTwoPaths
    // call, which then shows center and left.
    manager.SetTwoPathMode(Mode::CenterAndLeft);
    EXPECT_EQ(manager.GetActivePaths().size(), 3u);
    manager.SetTwoPaths();
    EXPECT_EQ(Names(manager.GetActivePaths()), (std::vector<std::string>{"Center Path", "Left Path"}));
    // Two paths are shown now, so the same setter changes the visible pair at once.
    manager.SetTwoPathMode(Mode::LeftAndRight);
    EXPECT_EQ(Names(manager.GetActivePaths()), (std::vector<std::string>{"Left Path", "Right Path"}));
    // Indices count the active paths, not fixed sides: left is 0 here because center is hidden. An
    // index past the end gives null.
    EXPECT_EQ(manager.GetPathByIndex(0), manager.GetLeftPath());
    EXPECT_EQ(manager.GetPathByIndex(1), manager.GetRightPath());
    EXPECT_EQ(manager.GetPathByIndex(2), nullptr);
    manager.SetOnePath();
    EXPECT_EQ(manager.GetActivePaths(), std::vector<engine::PathCurve*>{manager.GetCenterPath()});
}

// ---- selection --------------------------------------------------------------

struct Raised {
    std::vector<int> indices;
    std::vector<engine::PathCurve*> paths;
};

// The handlers hold a reference to the record, so it must stay alive for as long as selections are
// made on this manager. Selections made before this call are not recorded.
void Listen(PathManager& manager, Raised& raised) {
    manager.OnPathSelected += [&raised](int i) { raised.indices.push_back(i); };
    manager.OnPathChanged += [&raised](engine::PathCurve* p) { raised.paths.push_back(p); };
}

TEST(PathManager, SelectingAnActivePathRaisesBothEvents) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.SetNumberOfPaths(Count::ThreePaths);
    Raised raised;
    Listen(manager, raised);
    const auto active = manager.GetActivePaths();
    // Out of order on purpose, so each step is a real change and the recorded lists cannot match
    // by simply counting up.
    for (int i : {2, 0, 1}) {
        manager.SelectPath(i);
        EXPECT_EQ(manager.GetSelectedPathIndex(), i);
        EXPECT_EQ(manager.GetSelectedPath(), active[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(manager.HasSelectedPath());
    }
    EXPECT_EQ(raised.indices, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(raised.paths, (std::vector<engine::PathCurve*>{active[2], active[0], active[1]}));
}

TEST(PathManager, SelectingOutsideTheActivePathsChangesNothing) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.SetNumberOfPaths(Count::TwoPaths);
    // Selected before listening starts, so the record stays empty unless one of the later calls
    // raises something.
    manager.SelectPath(1);
    Raised raised;
    Listen(manager, raised);
    // 2 is one past the last of two active paths. -1 is refused like any other bad index; it does
    // not clear the selection.
    for (int i : {2, 3, -1}) manager.SelectPath(i);
    // The center path is hidden in this mode, and "Middle" names none.
    manager.SelectCenterPath();
    manager.SelectPathByType("Middle");
    // Type names are matched with case, so this selects nothing even though the left path is
    // active.
    manager.SelectPathByType("left");
    EXPECT_EQ(manager.GetSelectedPathIndex(), 1);
    EXPECT_TRUE(raised.indices.empty());
    EXPECT_TRUE(raised.paths.empty());
}

TEST(PathManager, SelectingByTypeUsesTheIndexAmongActivePaths) {
    struct Case {
        Count count;
        Mode mode;
        std::string type;
        int index;
    };
    // The same side has different indices: "Right" is 1 when two paths are shown and 2 when all
    // three are.
    const Case cases[] = {
        {Count::TwoPaths, Mode::LeftAndRight, "Left", 0},    {Count::TwoPaths, Mode::LeftAndRight, "Right", 1},
        {Count::TwoPaths, Mode::CenterAndRight, "Right", 1}, {Count::ThreePaths, Mode::LeftAndRight, "Center", 0},
        {Count::ThreePaths, Mode::LeftAndRight, "Left", 1},  {Count::ThreePaths, Mode::LeftAndRight, "Right", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.count) << " " << engine::EnumName(c.mode) << " "
                                        << c.type);
        engine::Engine engine;
        PathManager& manager = MakeManager(engine);
        manager.twoPathMode = c.mode;
        manager.SetNumberOfPaths(c.count);
        Raised raised;
        Listen(manager, raised);
        if (c.type == "Left") manager.SelectLeftPath();
        if (c.type == "Right") manager.SelectRightPath();
        if (c.type == "Center") manager.SelectCenterPath();
        EXPECT_EQ(manager.GetSelectedPathIndex(), c.index);
        EXPECT_EQ(raised.indices, std::vector<int>{c.index});
        // Checks which path the index leads to. A right number over a wrongly ordered list would
        // fail here.
        EXPECT_EQ(PathManager::GetPathDisplayName(manager.GetSelectedPath()), c.type);
    }
}

TEST(PathManager, ASelectionOutlivesAReconfigureOnlyAsAnIndex) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.SetNumberOfPaths(Count::ThreePaths);
    manager.SelectRightPath();
    manager.SetNumberOfPaths(Count::TwoPaths);
    // The stored index is neither clamped nor reset when the list shrinks to two. It just resolves
    // to no path until a third one is shown again.
    EXPECT_EQ(manager.GetSelectedPathIndex(), 2);
    EXPECT_FALSE(manager.HasSelectedPath());
    EXPECT_EQ(manager.GetSelectedPath(), nullptr);
    manager.SetNumberOfPaths(Count::ThreePaths);
    EXPECT_EQ(manager.GetSelectedPath(), manager.GetRightPath());
    manager.ClearSelection();
    EXPECT_EQ(manager.GetSelectedPathIndex(), -1);
    EXPECT_FALSE(manager.HasSelectedPath());
}

// ---- texts ------------------------------------------------------------------

TEST(PathManager, DisplayNamesComeFromTheObjectName) {
    struct Case {
        const char* object;
        const char* shown;
    };
    engine::Engine engine;
    // The name is searched for Center, then Left, then Right, and the first hit wins: "Right of
    // Center" shows Center and "LeftRight" shows Left. The search respects case, and a name
    // without a match is shown whole.
    for (const Case& c : {Case{"Center Path", "Center"}, Case{"Left Path", "Left"}, Case{"Right Path", "Right"},
                          Case{"Right of Center", "Center"}, Case{"LeftRight", "Left"}, Case{"Spur", "Spur"},
                          Case{"left path", "left path"}}) {
        engine::GameObject& object = engine.scene().CreateObject(c.object);
        EXPECT_EQ(PathManager::GetPathDisplayName(&object.AddComponent<engine::PathCurve>()), c.shown) << c.object;
    }
    EXPECT_EQ(PathManager::GetPathDisplayName(nullptr), "Unknown");
}

TEST(PathManager, RoomConfigurationText) {
    struct Case {
        bool individual;
        int rooms;
        const char* text;
    };
    // The total is the rooms plus two ends, with at least one middle point: 0 gives 3 and 7 gives
    // 9. In the individual row the uniform count of 7 does not appear in the text.
    const Case cases[] = {
        {false, 0, "Uniform Rooms: 0 | Total Points: 3 | Layout: Start + 1 middle point + End"},
        {false, 1, "Uniform Rooms: 1 | Total Points: 3 | Layout: Start + 1 middle point + End"},
        {false, 2, "Uniform Rooms: 2 | Total Points: 4 | Layout: Start + 2 room points + End"},
        {false, 7, "Uniform Rooms: 7 | Total Points: 9 | Layout: Start + 7 room points + End"},
        {true, 7, "Individual Rooms | Center: 2 | Left: 5 | Right: 0"},
    };
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    manager.centerPathRooms = 2;
    manager.leftPathRooms = 5;
    manager.rightPathRooms = 0;
    for (const Case& c : cases) {
        manager.useIndividualRoomCounts = c.individual;
        manager.numberOfRooms = c.rooms;
        EXPECT_EQ(manager.RoomConfiguration(), c.text);
    }
}

TEST(PathManager, PathSelectionInfoText) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    // No setup call or frame has run, so there are no paths to count yet.
    EXPECT_EQ(manager.PathSelectionInfo(), "No active paths");
    manager.SetNumberOfPaths(Count::ThreePaths);
    EXPECT_EQ(manager.PathSelectionInfo(), "Active Paths: 3 | No path selected");
    manager.SelectPath(2);
    // The text uses the object's full name, not the short display name.
    EXPECT_EQ(manager.PathSelectionInfo(), "Active Paths: 3 | Selected: Right Path");
    manager.SetNumberOfPaths(Count::OnePath);
    EXPECT_EQ(manager.PathSelectionInfo(), "Active Paths: 1 | No path selected");
    // Switching the object off directly, without telling the manager, is enough to change the
    // text. The active list follows the objects' state at the time of the call.
    manager.GetCenterPath()->gameObject().SetActive(false);
    EXPECT_EQ(manager.PathSelectionInfo(), "No active paths");
}

// ---- room-point step --------------------------------------------------------

TEST(PathManager, CorrectedEndsTakeTheLocalXAndTheFirstPathsWorldHeightAndDepth) {
    struct Case {
        Count count;
        Mode mode;
    };
    for (const Case& c : {Case{Count::OnePath, Mode::LeftAndRight}, Case{Count::TwoPaths, Mode::LeftAndRight},
                          Case{Count::ThreePaths, Mode::LeftAndRight}}) {
        SCOPED_TRACE(static_cast<int>(c.count));
        engine::Engine engine;
        // The three coordinates of the node differ, so each result shows whether it was taken in
        // local or in world space.
        PathManager& manager = MakeManager(engine, {10, 1, 50});
        // Without a room template the step that fills in the corrected ends is skipped.
        manager.roomTemplate = OneObjectTemplate();
        manager.startPoint = {0.5f, 0, -14};
        manager.twoPathMode = c.mode;
        manager.numberOfPaths = c.count;
        manager.CreateAndApplyAllPaths();
        // x stays the local 0.5 instead of becoming 10.5, while y is the world height 1 and z is
        // 50 - 14 = 36. With two paths the first one is the left, yet its sideways offset of -0.8
        // does not show in x.
        ExpectNear(manager.StartPoint(), {0.5f, 1, 36});
        ExpectNear(manager.EndPoint(), {0, 1, 73});
    }
}

TEST(PathManager, TheRoomStepNeedsARoomTemplateAndFindsOrMakesTheRoomContainer) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine, {0, 0, 50});
    manager.CreateAndApplyAllPaths();
    EXPECT_EQ(engine.scene().Find("Room Container"), nullptr);
    // The skipped step leaves the corrected ends at zero, which is how the test recognizes that it
    // did not run.
    ExpectNear(manager.StartPoint(), {0, 0, 0});

    manager.roomTemplate = OneObjectTemplate();
    // A template alone is not enough; with this switch off no container is made either.
    manager.instantiateRoomTemplates = false;
    manager.CreateAndApplyAllPaths();
    EXPECT_EQ(engine.scene().Find("Room Container"), nullptr);

    manager.instantiateRoomTemplates = true;
    // Separates two effects: the container is still made, but the corrected ends stay at zero.
    manager.instantiateStartEndRooms = false;
    manager.CreateAndApplyAllPaths();
    engine::GameObject* container = engine.scene().Find("Room Container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->transform().parent(), &manager.transform());
    ExpectNear(manager.EndPoint(), {0, 0, 0});

    // A second node finds the container by name.
    PathManager& other = MakeManager(engine, {0, 0, 100});
    other.roomTemplate = manager.roomTemplate;
    other.CreateAndApplyAllPaths();
    EXPECT_EQ(CountNamed(engine, "Room Container"), 1);
    // The second node reuses the first one's container but works out its own end: 100 + 23 = 123.
    ExpectNear(other.EndPoint(), {0, 0, 123});
}

TEST(PathManager, ClearingRoomsEmptiesTheRoomParent) {
    engine::Engine engine;
    PathManager& manager = MakeManager(engine);
    engine::GameObject& parent = engine.scene().CreateObject("Rooms");
    engine::GameObject& a = engine.scene().CreateObject("A", &parent.transform());
    engine::GameObject& b = engine.scene().CreateObject("B", &parent.transform());
    // Handles that test false once their object is gone. The plain references must not be used
    // after the frame that destroys the objects.
    const engine::Ref<engine::GameObject> refA = a, refB = b;
    manager.roomParent = parent;
    manager.roomTemplate = OneObjectTemplate();

    manager.clearExistingRooms = false;
    manager.CreateAndApplyAllPaths();
    EXPECT_FALSE(a.destroyPending());

    manager.clearExistingRooms = true;
    manager.CreateAndApplyAllPaths();
    // Clearing only marks the children; they remain in the scene until the next frame.
    EXPECT_TRUE(a.destroyPending());
    EXPECT_TRUE(b.destroyPending());
    EXPECT_EQ(engine.scene().Find("Room Container"), nullptr) << "the room parent is used instead";
    engine.Step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Only the children are removed. The parent itself must survive, as it is the caller's object
    // and will hold later rooms.
    EXPECT_NE(engine.scene().Find("Rooms"), nullptr);
}

// ---- glow -------------------------------------------------------------------

engine::EngineOptions SpawnContent() {
    // Points the engine at the fixture folder, whose location comes from a macro set by the build.
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/levelspawn";
    return options;
}

// The track pieces' materials of a path: rail (glows), sleeper (recorded opaque black), ballast (no glow colour).
std::vector<engine::MaterialInstance*> PieceMaterials(const engine::PathCurve& path, int material) {
    // Collected anew at each call, because laying pieces again replaces the renderers. The
    // pointers lead into the renderers' own material lists, so they show the current colours but
    // should not be kept across frames.
    std::vector<engine::MaterialInstance*> found;
    const engine::GameObject* holder = path.GetComponent<engine::PathDecorator>()->Holder();
    for (engine::MeshRenderer* renderer : holder->GetComponentsInChildren<engine::MeshRenderer>()) {
        found.push_back(&renderer->materials()[static_cast<std::size_t>(material)]);
    }
    return found;
}

// Positions in each piece's material list, used as the index in PieceMaterials.
constexpr int kRail = 0;
constexpr int kSleeper = 1;
constexpr int kBallast = 2;
constexpr const char* kEmission = "_EmissionColor";
const engine::Color kRailGlow{0.2f, 0.1f, 0.0f, 1.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Colour and keyword are checked together because they can disagree: a material may hold a glow
// colour while its keyword is off.
struct Look {
    engine::Color color;
    bool keyword;
};

void ExpectLook(const engine::PathCurve& path, int material, const Look& look) {
    const auto materials = PieceMaterials(path, material);
    // With no pieces the loop below would check nothing and pass, so an empty list has to fail the
    // test.
    ASSERT_FALSE(materials.empty()) << path.gameObject().name();
    for (const engine::MaterialInstance* m : materials) {
        ExpectNear(m->GetColor(kEmission), look.color);
        EXPECT_EQ(m->IsKeywordEnabled("_EMISSION"), look.keyword) << path.gameObject().name() << " " << material;
    }
}

// Starts each test with three shown paths whose track has not been laid yet, since no frame has
// run. Tests that need materials call Settle first.
class PathManagerGlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* node = engine.Find<engine::Content>()->Instantiate(engine.Find<engine::Content>()->LoadTemplate("templates/DecoratedNode.json"));
        ASSERT_NE(node, nullptr);
        // A content error is reported without stopping, so every loading problem shows up in a
        // single run.
        for (const auto& e : engine.Find<engine::Content>()->report().errors) ADD_FAILURE() << e.ToString();
        manager = node->GetComponent<PathManager>();
        ASSERT_NE(manager, nullptr);
        manager->SetThreePaths();
    }

    // Long enough for the pieces to be laid and their materials collected.
    void Settle() {
        // The frames together must take engine time past the tenth of a second that collection
        // waits for; otherwise selecting would find no materials to change.
        for (int frame = 0; frame < 12; ++frame) engine.Step();
    }

    engine::Engine engine{SpawnContent()};
    PathManager* manager = nullptr;
    // All four channels are halved, alpha included: 235 / 255 * 0.5 is about 0.461 and 4 / 255 *
    // 0.5 about 0.008. An alpha of 0.5 also tells the glow apart from the recorded colours, which
    // are opaque.
    const engine::Color glow{1.0f * 0.5f, 235.0f / 255.0f * 0.5f, 4.0f / 255.0f * 0.5f, 0.5f};
};

TEST_F(PathManagerGlowTest, TheSelectedPathGlowsAndTheOthersKeepTheirColours) {
    Settle();
    manager->SelectLeftPath();
    ExpectLook(*manager->GetLeftPath(), kRail, {glow, true});
    ExpectLook(*manager->GetLeftPath(), kSleeper, {glow, true});
    // Ballast has no emission property, so it must be passed over, not given one. The checks above
    // have already shown that this path has pieces, so the loop does run.
    for (const engine::MaterialInstance* m : PieceMaterials(*manager->GetLeftPath(), kBallast)) {
        EXPECT_FALSE(m->HasProperty(kEmission));
        EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
    }
    for (const engine::PathCurve* path : {manager->GetCenterPath(), manager->GetRightPath()}) {
        ExpectLook(*path, kRail, {kRailGlow, true});
        // Unselected sleepers keep their keyword off, so the keyword seen on the selected path
        // came from the selection.
        ExpectLook(*path, kSleeper, {kBlack, false});
    }
}

TEST_F(PathManagerGlowTest, ANewSelectionRestoresTheRecordedColoursFirst) {
    Settle();
    manager->SelectLeftPath();
    manager->SelectRightPath();
    ExpectLook(*manager->GetRightPath(), kRail, {glow, true});
    ExpectLook(*manager->GetRightPath(), kSleeper, {glow, true});
    // The rail's own glow colour comes back with its keyword left on; the
    // sleeper was recorded opaque black, so its keyword goes off again.
    ExpectLook(*manager->GetLeftPath(), kRail, {kRailGlow, true});
    ExpectLook(*manager->GetLeftPath(), kSleeper, {kBlack, false});
}

TEST_F(PathManagerGlowTest, ClearingTheSelectionLeavesTheGlow) {
    Settle();
    manager->SelectCenterPath();
    // Only the index is reset. The colours go back when another path is selected, not here.
    manager->ClearSelection();
    ExpectLook(*manager->GetCenterPath(), kRail, {glow, true});
}

TEST_F(PathManagerGlowTest, WithoutEmissionSelectingChangesNoMaterial) {
    Settle();
    manager->enablePathEmission = false;
    manager->SelectLeftPath();
    // The switch affects materials only; the selection itself still takes place.
    EXPECT_EQ(manager->GetSelectedPathIndex(), 1);
    ExpectLook(*manager->GetLeftPath(), kRail, {kRailGlow, true});
    ExpectLook(*manager->GetLeftPath(), kSleeper, {kBlack, false});
}

TEST_F(PathManagerGlowTest, MaterialsAreCollectedATenthOfASecondAfterThePathsChange) {
    // The pieces are laid at the end of the first frame, after the first-frame collection.
    while (engine.time().time < 0.08) {
        engine.Step();
        // Selecting before collection changes no material, although the pieces already exist. The
        // loop stops at 0.08 to leave room for one more frame before the tenth of a second is up.
        manager->SelectLeftPath();
        ExpectLook(*manager->GetLeftPath(), kRail, {kRailGlow, true});
    }
    while (engine.time().time < 0.12) engine.Step();
    // The left path is already selected by index, but selecting it again still applies the glow.
    // The test relies on this to probe the same path repeatedly.
    manager->SelectLeftPath();
    ExpectLook(*manager->GetLeftPath(), kRail, {glow, true});

    // New curves lay new pieces; until they are collected only the old ones would glow.
    manager->SetTwoPaths();
    // One frame is enough to lay the new pieces but too short for the delayed collection, so they
    // still show their own colours.
    engine.Step();
    manager->SelectLeftPath();
    ExpectLook(*manager->GetLeftPath(), kRail, {kRailGlow, true});
    // Collects at once instead of waiting for the delay, so the next selection reaches the new
    // pieces.
    manager->RefreshPathMaterials();
    manager->SelectLeftPath();
    ExpectLook(*manager->GetLeftPath(), kRail, {glow, true});
}

}  // namespace
