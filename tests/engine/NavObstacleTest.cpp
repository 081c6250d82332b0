/*
 * Checks obstacles that are cut out of a built navigation mesh at run time and the agents that
 * must plan around them. Obstacles come in two ways: straight through the navigation system, which
 * hands back a handle, or as a component that follows its object. Changes reach the mesh when the
 * engine steps, so the tests change an obstacle, step, and then probe the ground or watch an
 * agent. Building the mesh also cuts the obstacles known by then. Most tests share a small world
 * with open, flat ground.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavObstacle;
using engine::NavObstacleHandle;
using engine::NavObstacleShape;
using engine::Vec3;

constexpr float kObstNaN = std::numeric_limits<float>::quiet_NaN();

// Open ground 20 x 20, centred on the origin, nothing on it.
engine::NavBuildInput ObstOpenGround() {
    engine::NavBuildInput input;
    const Vec3 a{-10.0f, 0.0f, -10.0f}, b{10.0f, 0.0f, -10.0f}, c{10.0f, 0.0f, 10.0f}, d{-10.0f, 0.0f, 10.0f};
    // The square is split along the diagonal from a to c, and both triangles run round their
    // corners in the same direction.
    input.ground.push_back({a, b, c});
    input.ground.push_back({a, c, d});
    return input;
}

// Takes half sizes, so a half of 1 gives a box 2 wide; a centre at y = 1 then rests it on the
// ground.
NavObstacle ObstBox(const Vec3& center, const Vec3& half, float yaw = 0.0f) {
    NavObstacle o;
    o.shape = NavObstacleShape::Box;
    o.center = center;
    o.halfExtents = half;
    o.yawDegrees = yaw;
    return o;
}

// The height is the full one, unlike the half sizes of the box: a centre at y = 0.5 with height 1
// spans 0 to 1.
NavObstacle ObstCylinder(const Vec3& center, float radius, float height) {
    NavObstacle o;
    o.shape = NavObstacleShape::Cylinder;
    o.center = center;
    o.radius = radius;
    o.height = height;
    return o;
}

// Owns an engine of its own, so a loop over cases can start from a clean mesh with no obstacles by
// making a new one.
struct ObstWorld {
    engine::Engine engine;
    // Must stay declared after the engine: members are initialised in order of declaration, and
    // this reference is taken from it.
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();

    // Pass false to have no mesh yet, either to build from other input or to add obstacles first.
    explicit ObstWorld(bool build = true) {
        if (build) {
            EXPECT_TRUE(nav.Build(ObstOpenGround()).ok);
        }
    }

    // Whether the mesh has ground within a few centimetres of (x, z).
    bool Walkable(float x, float z) const {
        Vec3 found;
        // The probe starts 0.1 above the ground, so its 0.15 reach leaves only about 0.11
        // sideways. A wider reach could find ground beyond the edge of a hole.
        return nav.FindNearestPoint({x, 0.1f, z}, 0.15f, engine::kNavAllAreas, found);
    }

    NavMeshAgent& Spawn(const Vec3& at) {
        engine::GameObject& object = engine::CreateObject("Walker");
        // Placed before the agent is added, so that the agent starts out where the test wants it.
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    NavMeshObstacle& Prop(const Vec3& at) {
        engine::GameObject& object = engine::CreateObject("Barrel");
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshObstacle>();
    }
};

TEST(NavObstacle, AnAgentDetoursAroundAnObstacleSwitchedOnAcrossItsWayAndWalksStraightOnceItIsOff) {
    struct Case {
        const char* name;
        NavObstacle obstacle;
        // A plain function pointer is enough, as the lambdas below capture nothing. It tests the
        // bare shape, without the widening by the agent radius.
        bool (*inside)(const Vec3&);
        float reach;  // how far across the way the obstacle reaches
    };
    const Case cases[] = {
        {"a box", ObstBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}),
         [](const Vec3& p) { return std::abs(p.x) < 1.0f && std::abs(p.z) < 3.0f; }, 3.0f},
        {"a cylinder", ObstCylinder({0.0f, 1.0f, 0.0f}, 2.5f, 2.0f),
         [](const Vec3& p) { return p.x * p.x + p.z * p.z < 2.5f * 2.5f; }, 2.5f},
    };
    for (const Case& c : cases) {
        ObstWorld world;
        // The way from x = -7 to x = 7 along z = 0 runs through the origin, where both obstacles
        // stand.
        NavMeshAgent& agent = world.Spawn({-7.0f, 0.0f, 0.0f});
        ASSERT_TRUE(agent.SetDestination({7.0f, 0.0f, 0.0f})) << c.name;
        world.engine.RunFrames(20);
        const float straight = glm::distance(agent.transform().position(), agent.destination());
        // With nothing in the way, the length of the path equals the straight distance. This is
        // the baseline for the detour check below.
        EXPECT_NEAR(agent.remainingDistance(), straight, 0.1f) << c.name;

        const NavObstacleHandle handle = world.nav.AddObstacle(c.obstacle);
        ASSERT_TRUE(handle) << c.name;
        // A single step must bring the mesh up to date; the frames after it give the agent time to
        // plan again.
        world.engine.Step();
        EXPECT_TRUE(world.nav.obstaclesUpToDate()) << c.name;
        world.engine.RunFrames(3);
        // Planned again around it, well before reaching it.
        ASSERT_TRUE(agent.hasPath()) << c.name;
        EXPECT_GT(agent.remainingDistance(),
                  glm::distance(agent.transform().position(), agent.destination()) + 0.5f)
            << c.name;
        // The box begins at x = -1 and the cylinder at x = -2.5, so an agent still short of -3 has
        // planned again before touching either.
        EXPECT_LT(agent.transform().position().x, -3.0f) << c.name;

        float widest = 0.0f;
        // The limit of 900 frames keeps an agent that gets stuck from hanging the test; the check
        // after the loop then reports it.
        for (int i = 0; i < 900 && !agent.arrived(); ++i) {
            world.engine.Step();
            const Vec3 p = agent.transform().position();
            EXPECT_FALSE(c.inside(p)) << c.name << ": " << p.x << ", " << p.z;
            widest = std::max(widest, std::abs(p.z));
        }
        ASSERT_TRUE(agent.arrived()) << c.name;
        // The obstacle is centred on z = 0, so getting past its end means straying further
        // sideways than its reach.
        EXPECT_GT(widest, c.reach) << c.name;

        // Switched off: the way back is straight through where it stood.
        ASSERT_TRUE(world.nav.SetObstacleEnabled(handle, false));
        // The ground has to be back in the mesh before the return path is asked for, or that path
        // could still bend around the hole.
        world.engine.Step();
        ASSERT_TRUE(agent.SetDestination({-7.0f, 0.0f, 0.0f}));
        widest = 0.0f;
        bool crossed = false;
        for (int i = 0; i < 900 && !agent.arrived(); ++i) {
            world.engine.Step();
            const Vec3 p = agent.transform().position();
            widest = std::max(widest, std::abs(p.z - agent.destination().z));
            // Remembers whether a single frame found the agent inside the old shape, which shows
            // that it walked through and did not go round.
            crossed = crossed || c.inside(p);
        }
        EXPECT_TRUE(agent.arrived()) << c.name;
        EXPECT_TRUE(crossed) << c.name;
        EXPECT_LT(widest, 0.3f) << c.name;
    }
}

TEST(NavObstacle, AnObstacleSwitchedOffMidDetourStraightensThePathAgain) {
    ObstWorld world;
    NavMeshAgent& agent = world.Spawn({-7.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({7.0f, 0.0f, 0.0f}));
    world.engine.RunFrames(5);
    const NavObstacleHandle handle = world.nav.AddObstacle(ObstBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}));
    world.engine.RunFrames(5);
    // Worked out afresh on each call, because the agent moves between the checks.
    const auto straightLeft = [&] { return glm::distance(agent.transform().position(), agent.destination()); };
    // More than half a metre over the straight distance shows that the detour was taken up before
    // the obstacle is switched off.
    ASSERT_GT(agent.remainingDistance(), straightLeft() + 0.5f);
    ASSERT_TRUE(world.nav.SetObstacleEnabled(handle, false));
    world.engine.RunFrames(5);
    ASSERT_TRUE(agent.hasPath());
    // The destination is not set again, so the shorter path has to come from the agent planning
    // anew by itself.
    EXPECT_NEAR(agent.remainingDistance(), straightLeft(), 0.1f);
}

// The crowd itself only checks the next few polygons of a path; an obstacle
// switched on far down a long path must still be planned around at once.
TEST(NavObstacle, AnAgentOnALongWayPlansAroundAFarObstacleAsSoonAsItIsSwitchedOn) {
    // A strip 60 long and 10 wide, so that the obstacle can stand far from the agent.
    engine::NavBuildInput input;
    const Vec3 a{-30.0f, 0.0f, -5.0f}, b{30.0f, 0.0f, -5.0f}, c{30.0f, 0.0f, 5.0f}, d{-30.0f, 0.0f, 5.0f};
    input.ground.push_back({a, b, c});
    input.ground.push_back({a, c, d});
    input.settings.tileSize = 16;  // many small tiles: a long path of many polygons
    // No default ground here, because the strip with its own tile size is built on the next line.
    ObstWorld world(false);
    ASSERT_TRUE(world.nav.Build(input).ok);
    NavMeshAgent& agent = world.Spawn({-27.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({27.0f, 0.0f, 0.0f}));
    world.engine.RunFrames(5);
    const auto straightLeft = [&] { return glm::distance(agent.transform().position(), agent.destination()); };
    // Confirms a straight path first, so the extra length at the end can only come from the
    // obstacle.
    ASSERT_NEAR(agent.remainingDistance(), straightLeft(), 0.1f);

    // Across all but the top metre and a half of the strip, 45 m ahead.
    world.nav.AddObstacle(ObstBox({20.0f, 1.0f, -1.0f}, {1.0f, 1.0f, 4.0f}));
    // The box covers z from -5 to 3 on a strip that ends at 5, so the one way past is along the
    // high z side. Three frames are far too few to walk there, so the longer path must come from
    // planning ahead.
    world.engine.RunFrames(3);
    ASSERT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), straightLeft() + 0.5f);
}

TEST(NavObstacle, NearestPointMissesAnEnabledObstacleAndFindsTheGroundAgainWhenItIsOff) {
    struct Case {
        const char* name;
        NavObstacle obstacle;
        Vec3 inside;   // covered by the obstacle
        Vec3 outside;  // clear of it (and of its widening by the agent radius)
    };
    // The points for the turned box tell a real turn from an ignored one. (1.2, -1.2) lies 1.7
    // along the turned long side, within its half length of 2, but outside an unturned box, which
    // ends at z = -0.5. (1.8, 0) would be inside an unturned box, yet lies about 1.27 off the
    // turned long axis, well past the half width of 0.5.
    const Case cases[] = {
        {"a box", ObstBox({3.0f, 1.0f, 3.0f}, {1.5f, 1.0f, 1.0f}), {4.2f, 0.0f, 3.6f}, {3.0f, 0.0f, 5.0f}},
        // Turned 45 degrees: its long side runs from (+x, -z) to (-x, +z).
        {"a turned box", ObstBox({0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.5f}, 45.0f), {1.2f, 0.0f, -1.2f},
         {1.8f, 0.0f, 0.0f}},
        {"a cylinder", ObstCylinder({-4.0f, 1.0f, 4.0f}, 1.0f, 2.0f), {-4.6f, 0.0f, 4.6f}, {-4.0f, 0.0f, 6.0f}},
        {"a cylinder standing on the ground", ObstCylinder({-4.0f, 0.5f, -4.0f}, 1.0f, 1.0f), {-4.0f, 0.0f, -4.0f},
         {-6.0f, 0.0f, -4.0f}},
    };
    for (const Case& c : cases) {
        ObstWorld world;
        // The ground must be there beforehand, or a later miss would prove nothing about the
        // obstacle.
        ASSERT_TRUE(world.Walkable(c.inside.x, c.inside.z)) << c.name;
        const NavObstacleHandle handle = world.nav.AddObstacle(c.obstacle);
        ASSERT_TRUE(handle) << c.name;
        EXPECT_TRUE(world.nav.HasObstacle(handle)) << c.name;
        world.engine.Step();
        EXPECT_FALSE(world.Walkable(c.inside.x, c.inside.z)) << c.name;
        EXPECT_TRUE(world.Walkable(c.outside.x, c.outside.z)) << c.name;

        EXPECT_TRUE(world.nav.SetObstacleEnabled(handle, false)) << c.name;
        // The switch shows in the handle's state at once, while the mesh follows with the next
        // step.
        EXPECT_FALSE(world.nav.ObstacleEnabled(handle)) << c.name;
        world.engine.Step();
        EXPECT_TRUE(world.Walkable(c.inside.x, c.inside.z)) << c.name;

        // Switching on again uses the same handle: a disabled obstacle is still kept, unlike a
        // removed one.
        EXPECT_TRUE(world.nav.SetObstacleEnabled(handle, true)) << c.name;
        world.engine.Step();
        EXPECT_FALSE(world.Walkable(c.inside.x, c.inside.z)) << c.name;

        EXPECT_TRUE(world.nav.RemoveObstacle(handle)) << c.name;
        world.engine.Step();
        EXPECT_TRUE(world.Walkable(c.inside.x, c.inside.z)) << c.name;
        EXPECT_EQ(world.nav.obstacleCount(), 0) << c.name;
    }
}

TEST(NavObstacle, ARemovedObstaclesHandleNoLongerReachesTheObstacleThatTakesItsPlace) {
    ObstWorld world;
    const NavObstacleHandle first = world.nav.AddObstacle(ObstBox({3.0f, 1.0f, 3.0f}, Vec3(1.0f)));
    // Removed before the next one is added, so that the second may take over the place of the
    // first.
    ASSERT_TRUE(world.nav.RemoveObstacle(first));
    const NavObstacleHandle second = world.nav.AddObstacle(ObstBox({-3.0f, 1.0f, -3.0f}, Vec3(1.0f)));
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(world.nav.HasObstacle(first));
    // The old handle must fail in every call that changes an obstacle; if it were still accepted,
    // it would switch off, remove or move the second one.
    EXPECT_FALSE(world.nav.SetObstacleEnabled(first, false));
    EXPECT_FALSE(world.nav.RemoveObstacle(first));
    EXPECT_FALSE(world.nav.MoveObstacle(first, ObstBox({0.0f, 1.0f, 0.0f}, Vec3(1.0f))));
    world.engine.Step();
    EXPECT_TRUE(world.nav.ObstacleEnabled(second));
    // The second obstacle still stands where it was put, so none of the refused calls reached it.
    EXPECT_FALSE(world.Walkable(-3.0f, -3.0f));
    EXPECT_TRUE(world.Walkable(3.0f, 3.0f));
}

TEST(NavObstacle, AHundredObstaclesSwitchedAtOnceAllReachTheMeshWithinAFewFrames) {
    ObstWorld world;
    std::vector<NavObstacleHandle> handles;
    std::vector<Vec3> spots;
    for (int i = 0; i < 100; ++i) {
        // Lays out a grid of 10 by 10, with the remainder as column and the whole division as row.
        // For i = 37 that is column 7 and row 3, so x = -7.2 + 11.2 = 4.0 and z = -7.2 + 4.8 =
        // -2.4. The last column ends at 7.2, well within the ground.
        spots.push_back({-7.2f + static_cast<float>(i % 10) * 1.6f, 0.0f, -7.2f + static_cast<float>(i / 10) * 1.6f});
        handles.push_back(world.nav.AddObstacle(ObstCylinder(spots.back() + Vec3(0.0f, 0.5f, 0.0f), 0.2f, 1.0f)));
    }
    // Steps until the mesh has taken in the waiting changes and gives up after 10 frames, so slow
    // progress fails the test and does not hang it.
    const auto settle = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            world.engine.Step();
            if (world.nav.obstaclesUpToDate()) return true;
        }
        return false;
    };
    ASSERT_TRUE(settle());
    int cut = 0;
    // Counts the misses, so one number covers the whole grid and a failure shows how many spots
    // were left uncut.
    for (const Vec3& p : spots) cut += world.Walkable(p.x, p.z) ? 0 : 1;
    EXPECT_EQ(cut, 100);

    // Removed in one go without a step in between, so the removals queue up just as the additions
    // did.
    for (const NavObstacleHandle& h : handles) EXPECT_TRUE(world.nav.RemoveObstacle(h));
    ASSERT_TRUE(settle());
    int open = 0;
    for (const Vec3& p : spots) open += world.Walkable(p.x, p.z) ? 1 : 0;
    EXPECT_EQ(open, 100);
}

TEST(NavObstacle, AMovedObstacleLeavesGroundBehindAndCutsWhereItGoes) {
    ObstWorld world;
    const NavObstacleHandle handle = world.nav.AddObstacle(ObstBox({-4.0f, 1.0f, 0.0f}, Vec3(1.0f)));
    world.engine.Step();
    // The first hole has to be in the mesh before the move, or finding ground there afterwards
    // would prove nothing.
    ASSERT_FALSE(world.Walkable(-4.0f, 0.0f));
    ASSERT_TRUE(world.nav.MoveObstacle(handle, ObstBox({4.0f, 1.0f, 0.0f}, Vec3(1.0f))));
    world.engine.Step();
    EXPECT_TRUE(world.Walkable(-4.0f, 0.0f));
    EXPECT_FALSE(world.Walkable(4.0f, 0.0f));
}

TEST(NavObstacle, AnAgentStandingWhereAnObstacleAppearsIsPutBackOnTheGround) {
    // The agent at x = 0.3 is inside both sizes. The edge of the small box is 0.3 away and that of
    // the large one 2.7, so the large one needs a much wider search for ground.
    for (const float half : {0.6f, 3.0f}) {
        ObstWorld world;
        NavMeshAgent& agent = world.Spawn({0.3f, 0.0f, 0.0f});
        ASSERT_TRUE(agent.isOnNavMesh());
        world.nav.AddObstacle(ObstBox({0.0f, 1.0f, 0.0f}, Vec3(half, 1.0f, half)));
        world.engine.RunFrames(5);
        ASSERT_TRUE(agent.isOnNavMesh()) << half;
        const Vec3 p = agent.transform().position();
        // Checks the bare box without its widening: the agent is inside only if both x and z are
        // within the half size.
        EXPECT_FALSE(std::abs(p.x) < half && std::abs(p.z) < half) << half << ": " << p.x << ", " << p.z;
        // Being back on the mesh is not enough; the agent must also be able to plan and walk from
        // its new place.
        ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
        world.engine.RunFrames(300);
        EXPECT_TRUE(agent.arrived()) << half;
    }
}

TEST(NavObstacle, ADisabledOrDestroyedObstacleComponentLeavesNoHole) {
    struct Case {
        const char* name;
        void (*off)(NavMeshObstacle&);
        // Cases that destroy something leave this null, and the loop then stops before touching
        // the component again.
        void (*on)(NavMeshObstacle&);  // null: it does not come back
    };
    const Case cases[] = {
        {"the component disabled", [](NavMeshObstacle& o) { o.SetEnabled(false); },
         [](NavMeshObstacle& o) { o.SetEnabled(true); }},
        {"its object deactivated", [](NavMeshObstacle& o) { o.gameObject().SetActive(false); },
         [](NavMeshObstacle& o) { o.gameObject().SetActive(true); }},
        {"carving turned off", [](NavMeshObstacle& o) { o.carve = false; }, [](NavMeshObstacle& o) { o.carve = true; }},
        {"its object destroyed", [](NavMeshObstacle& o) { engine::Destroy(o.gameObject()); }, nullptr},
        {"the component destroyed", [](NavMeshObstacle& o) { engine::Destroy(o); }, nullptr},
    };
    for (const Case& c : cases) {
        ObstWorld world;
        NavMeshObstacle& prop = world.Prop({2.0f, 0.0f, 2.0f});
        // Raises the box by half of its height of 2, so it rests on the ground while its object
        // stands at y = 0.
        prop.center = {0.0f, 1.0f, 0.0f};
        prop.size = {2.0f, 2.0f, 2.0f};
        world.engine.Step();
        // The component gets its handle during a step, not when it is added.
        ASSERT_TRUE(prop.handle()) << c.name;
        ASSERT_FALSE(world.Walkable(2.0f, 2.0f)) << c.name;
        EXPECT_EQ(world.nav.obstacleCount(), 1) << c.name;

        c.off(prop);
        world.engine.RunFrames(2);
        EXPECT_TRUE(world.Walkable(2.0f, 2.0f)) << c.name;
        // The count shows that the obstacle itself is gone from the system and has not merely been
        // switched off there.
        EXPECT_EQ(world.nav.obstacleCount(), 0) << c.name;
        // Also guards the reference: after a destroy, prop must not be used again.
        if (!c.on) continue;
        c.on(prop);
        world.engine.RunFrames(2);
        EXPECT_FALSE(world.Walkable(2.0f, 2.0f)) << c.name;
        EXPECT_EQ(world.nav.obstacleCount(), 1) << c.name;
    }
}

TEST(NavObstacle, AnObstacleComponentFollowsItsObjectOnlyPastTheMoveThreshold) {
    ObstWorld world;
    NavMeshObstacle& prop = world.Prop({0.0f, 0.0f, 0.0f});
    prop.shape = NavObstacleShape::Cylinder;
    prop.center = {0.0f, 1.0f, 0.0f};
    prop.radius = 0.5f;
    prop.height = 2.0f;
    // Measured from where the hole was last cut: the move to 0.8 stays under it and the move to
    // 3.0 goes past it.
    prop.moveThreshold = 1.0f;
    world.engine.Step();
    // On the bare radius of 0.5 this point is right at the rim; the widening by the agent radius
    // puts it inside the hole.
    ASSERT_FALSE(world.Walkable(-0.5f, 0.0f));

    prop.transform().SetPosition({0.8f, 0.0f, 0.0f});  // within the threshold: the hole stays
    world.engine.RunFrames(2);
    EXPECT_FALSE(world.Walkable(-0.5f, 0.0f));

    prop.transform().SetPosition({3.0f, 0.0f, 0.0f});
    world.engine.RunFrames(2);
    EXPECT_TRUE(world.Walkable(-0.5f, 0.0f));
    EXPECT_FALSE(world.Walkable(3.0f, 0.0f));

    prop.radius = 2.0f;  // a changed field is taken without moving
    world.engine.RunFrames(2);
    // The point is 1.8 from the centre at x = 3: inside the new radius of 2, but far outside the
    // old one of 0.5.
    EXPECT_FALSE(world.Walkable(4.8f, 0.0f));
}

TEST(NavObstacle, AnObstacleAddedBeforeTheMeshIsBuiltIsCutWhenItIs) {
    ObstWorld world(false);
    const NavObstacleHandle early = world.nav.AddObstacle(ObstBox({3.0f, 1.0f, 3.0f}, Vec3(1.0f)));
    // The last argument adds it switched off: it gets a valid handle but must leave its ground
    // alone.
    const NavObstacleHandle off = world.nav.AddObstacle(ObstBox({-3.0f, 1.0f, -3.0f}, Vec3(1.0f)), false);
    NavMeshObstacle& prop = world.Prop({-3.0f, 0.0f, 3.0f});
    prop.center = {0.0f, 1.0f, 0.0f};
    world.engine.RunFrames(2);  // no mesh yet: nothing to do, nothing breaks
    ASSERT_TRUE(early);
    ASSERT_TRUE(off);
    ASSERT_TRUE(prop.handle());

    ASSERT_TRUE(world.nav.Build(ObstOpenGround()).ok);
    // No step runs between the build and these checks, so the build itself has to cut the
    // obstacles it already knows.
    EXPECT_TRUE(world.nav.obstaclesUpToDate());
    EXPECT_FALSE(world.Walkable(3.0f, 3.0f));
    EXPECT_FALSE(world.Walkable(-3.0f, 3.0f));
    // Open ground here shows that the build honours the switched-off state and does not cut
    // everything it holds.
    EXPECT_TRUE(world.Walkable(-3.0f, -3.0f));

    // And again on a rebuild, with what changed in between.
    world.nav.SetObstacleEnabled(early, false);
    // The two have now swapped states, so the rebuilt mesh must show the opposite holes, while the
    // component's hole stays as it was.
    world.nav.SetObstacleEnabled(off, true);
    ASSERT_TRUE(world.nav.Build(ObstOpenGround()).ok);
    EXPECT_TRUE(world.Walkable(3.0f, 3.0f));
    EXPECT_FALSE(world.Walkable(-3.0f, -3.0f));
    EXPECT_FALSE(world.Walkable(-3.0f, 3.0f));
}

// Refused means an empty handle or a false result, an unchanged mesh and nothing in the log.
TEST(NavObstacle, BadObstacleInputIsRefusedQuietly) {
    struct Case {
        const char* name;
        NavObstacle obstacle;
    };
    const Case cases[] = {
        {"a centre not a number", ObstBox({kObstNaN, 1.0f, 0.0f}, Vec3(1.0f))},
        {"an infinite centre", ObstCylinder({0.0f, std::numeric_limits<float>::infinity(), 0.0f}, 1.0f, 1.0f)},
        {"a negative box size", ObstBox({0.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 1.0f})},
        {"a flat box", ObstBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f})},
        {"a box size not a number", ObstBox({0.0f, 1.0f, 0.0f}, {kObstNaN, 1.0f, 1.0f})},
        {"a turn not a number", ObstBox({0.0f, 1.0f, 0.0f}, Vec3(1.0f), kObstNaN)},
        {"a negative radius", ObstCylinder({0.0f, 1.0f, 0.0f}, -1.0f, 1.0f)},
        {"a height not a number", ObstCylinder({0.0f, 1.0f, 0.0f}, 1.0f, kObstNaN)},
    };
    ObstWorld world;
    // Gives MoveObstacle a valid handle, so a refusal below is due to the bad shape and not to the
    // handle.
    const NavObstacleHandle good = world.nav.AddObstacle(ObstBox({4.0f, 1.0f, 4.0f}, Vec3(1.0f)));
    world.engine.Step();
    ASSERT_FALSE(world.Walkable(4.0f, 4.0f));
    // Starts after the world is built, so that only messages from the bad input and the component
    // below can land in it.
    engine::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_FALSE(world.nav.AddObstacle(c.obstacle)) << c.name;
        EXPECT_FALSE(world.nav.MoveObstacle(good, c.obstacle)) << c.name;
    }
    // An empty handle and a made-up one must both be turned down without disturbing the obstacle
    // that exists.
    EXPECT_FALSE(world.nav.SetObstacleEnabled(NavObstacleHandle{}, true));
    EXPECT_FALSE(world.nav.RemoveObstacle(NavObstacleHandle{0xDEADBEEF}));
    world.engine.Step();
    EXPECT_EQ(world.nav.obstacleCount(), 1);
    EXPECT_FALSE(world.Walkable(4.0f, 4.0f));  // the good one stayed where it was
    // Several of the refused shapes are centred here, so open ground shows that none of them was
    // cut.
    EXPECT_TRUE(world.Walkable(0.0f, 0.0f));

    // A component with a bad size cuts nothing until its size is fixed.
    NavMeshObstacle& prop = world.Prop({-4.0f, 0.0f, -4.0f});
    // One negative side is enough to keep the component from getting a handle.
    prop.size = {-2.0f, 2.0f, 2.0f};
    world.engine.RunFrames(2);
    EXPECT_FALSE(prop.handle());
    EXPECT_TRUE(world.Walkable(-4.0f, -4.0f));
    // Set together with the repaired size: a threshold that is not a number must not keep the
    // component from cutting its hole.
    prop.moveThreshold = kObstNaN;
    prop.size = {2.0f, 2.0f, 2.0f};
    world.engine.RunFrames(2);
    EXPECT_TRUE(prop.handle());
    EXPECT_FALSE(world.Walkable(-4.0f, -4.0f));
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
