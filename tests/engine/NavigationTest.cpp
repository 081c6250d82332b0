/*
 * Exercises the navigation mesh and the agents that walk on it, end to end: a mesh is built from a
 * small ground with one box, agents are spawned on it, frames are stepped, and positions, paths
 * and crowd counts are compared with hand-worked numbers. Most tests start from one world helper
 * that owns an engine and builds the mesh in its constructor, so agents spawned later are placed
 * at once. Mesh queries and agent calls are checked for their answer and for what they leave
 * untouched when they refuse. Frames last 1/60 s, so a frame count divided by 60 gives the seconds
 * that the expected distances and angles rest on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;

// NaN makes every ordered comparison false, so a range check written as "reject if below or above"
// lets it pass. The tables of bad input use it to prove that it is refused explicitly.
constexpr float kNavNaN = std::numeric_limits<float>::quiet_NaN();
// The obstacle of the fixture: a box 4 x 2 x 4 in the middle of the ground.
constexpr float kNavBoxHalf = 2.0f;

// A 20 x 20 ground of two triangles, centred on the origin, with the box on it.
engine::NavBuildInput NavFixtureInput() {
    // The two triangles share the diagonal from a to c, so together they cover the square without
    // a gap or an overlap.
    engine::NavBuildInput input;
    const Vec3 a{-10.0f, 0.0f, -10.0f}, b{10.0f, 0.0f, -10.0f}, c{10.0f, 0.0f, 10.0f}, d{-10.0f, 0.0f, 10.0f};
    input.ground.push_back({a, b, c});
    input.ground.push_back({a, c, d});
    // Centre height 1 with half height 1 puts the box from y = 0 to y = 2, standing on the ground
    // and too tall to be taken for part of it.
    input.obstacles.push_back({Vec3(0.0f, 1.0f, 0.0f), Vec3(kNavBoxHalf, 1.0f, kNavBoxHalf)});
    return input;
}

// The mesh lies up to one cell height (0.1) above the ground it was built from.
void ExpectOnNavGround(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    // 0.05 is the middle of the 0 to 0.1 band the mesh may lie in. The tolerance is at least 0.06,
    // so a tight x and z tolerance still accepts heights from -0.01 to 0.11 above the expected
    // ground.
    EXPECT_NEAR(actual.y, expected.y + 0.05f, std::max(tolerance, 0.06f));
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares without the height allowance, for positions that both came from the engine. With a
// tolerance of 0 the coordinates must be equal, which is how tests show that nothing moved.
void ExpectNavPoint(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Height is ignored, so a point on top of the box counts as inside too. The comparisons are
// strict: a point exactly on a side face is outside.
bool InsideNavBox(const Vec3& p) { return std::abs(p.x) < kNavBoxHalf && std::abs(p.z) < kNavBoxHalf; }

// The member order matters: the engine must be constructed before the reference that is fetched
// from it. Each test makes its own world, so no agent or mesh carries over.
struct NavWorld {
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();

    // An ASSERT macro returns from its function and cannot be used in a constructor, so a failed
    // build is only recorded here and the test goes on.
    NavWorld() { EXPECT_TRUE(nav.Build(NavFixtureInput()).ok); }

    // The position is set before the agent component is added, because the agent joins the mesh
    // where its object stands at that moment. Added first, it would be placed from the object's
    // initial position.
    NavMeshAgent& Spawn(const Vec3& at, const char* name = "Walker") {
        engine::GameObject& object = engine::CreateObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    // Runs frames until `done` holds (true) or `frames` pass (false), checking
    // `each` on the agent's position every frame.
    template <class Done, class Each>
    bool RunUntil(NavMeshAgent& agent, int frames, Done done, Each each) {
        // Each round steps first, then checks the position, then asks whether it is done. The
        // frame that ends the run is therefore checked as well, and a condition that already holds
        // still costs one frame.
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            each(agent.transform().position());
            if (done()) return true;
        }
        return false;
    }
};

TEST(Navigation, TheFixtureBuildsAMeshWithAHoleWhereTheBoxStands) {
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();
    EXPECT_FALSE(nav.built());
    const engine::NavBuildResult result = nav.Build(NavFixtureInput());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(nav.built());
    // One convex polygon cannot surround a hole, so a correct mesh needs at least two.
    EXPECT_GT(result.polygonCount, 1);
    EXPECT_EQ(nav.polygonCount(), result.polygonCount);
    Vec3 found;
    EXPECT_TRUE(nav.FindNearestPoint({6.0f, 0.0f, 6.0f}, 0.5f, engine::kNavAllAreas, found));
    // The box's footprint and a radius around it are not walkable; a little further out is.
    EXPECT_FALSE(nav.FindNearestPoint({0.0f, 0.0f, 0.0f}, 2.0f, engine::kNavAllAreas, found));
    // Together with the check before it this brackets the hole: the mesh begins more than 2.0 from
    // the centre but no further out than 2.5 + 0.1 = 2.6 along x.
    EXPECT_TRUE(nav.FindNearestPoint({2.5f, 0.0f, 0.0f}, 0.1f, engine::kNavAllAreas, found));
}

TEST(Navigation, BadInputFailsWithAReasonAndKeepsTheMeshThatWasBuilt) {
    // Each case damages one thing in a valid input, so a refusal can only come from that thing.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* name;
        void (*spoil)(engine::NavBuildInput&);
    };
    // Some cases guard against size rather than sense. A cell size of 1e-4 over 20 units would
    // give 200,000 cells a side, or 4e10 in all. The last box reaches from -20 to 20 and so covers
    // the whole ground, leaving nothing to walk on.
    const Case cases[] = {
        {"no ground", [](engine::NavBuildInput& in) { in.ground.clear(); }},
        {"a corner not a number", [](engine::NavBuildInput& in) { in.ground[0].b.x = kNavNaN; }},
        {"an unknown ground area", [](engine::NavBuildInput& in) { in.ground[1].area = 40; }},
        {"a box not a number", [](engine::NavBuildInput& in) { in.obstacles[0].halfExtents.y = kNavNaN; }},
        {"a zero cell size", [](engine::NavBuildInput& in) { in.settings.cellSize = 0.0f; }},
        {"a vertical slope", [](engine::NavBuildInput& in) { in.settings.maxSlope = 90.0f; }},
        {"no agents", [](engine::NavBuildInput& in) { in.settings.maxAgents = 0; }},
        {"a crowd too large to allocate", [](engine::NavBuildInput& in) { in.settings.maxAgents = 1 << 30; }},
        {"a negative search extent", [](engine::NavBuildInput& in) { in.settings.destinationExtent.y = -1.0f; }},
        {"an edge error not a number", [](engine::NavBuildInput& in) { in.settings.maxEdgeError = kNavNaN; }},
        {"a grid far too large", [](engine::NavBuildInput& in) { in.settings.cellSize = 1e-4f; }},
        {"a box over all the ground",
         [](engine::NavBuildInput& in) { in.obstacles[0].halfExtents = Vec3(20.0f, 1.0f, 20.0f); }},
    };
    // One world serves all the cases on purpose: every failed build has to leave the mesh from the
    // constructor in place for the next one.
    NavWorld world;
    const int polygons = world.nav.polygonCount();
    for (const Case& c : cases) {
        engine::NavBuildInput input = NavFixtureInput();
        c.spoil(input);
        // A new capture for each case, so the error text must have been logged by this build and
        // not by an earlier one.
        engine::LogCapture log;
        const engine::NavBuildResult result = world.nav.Build(input);
        EXPECT_FALSE(result.ok) << c.name;
        // The result describes the failed attempt and reports 0 polygons, while the system below
        // still reports the count of the mesh it kept.
        EXPECT_EQ(result.polygonCount, 0) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_TRUE(log.Contains(result.error)) << c.name;
        EXPECT_TRUE(world.nav.built()) << c.name;
        EXPECT_EQ(world.nav.polygonCount(), polygons) << c.name;
    }
}

TEST(Navigation, AnAgentWalksAroundTheBoxAndArrivesWithinItsStoppingDistance) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 0.0f});
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.isOnNavMesh());
    // Start and goal both lie on z = 0, so the straight line runs through the centre of the box
    // and a detour is unavoidable.
    const Vec3 goal{6.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent.SetDestination(goal));
    // The agent reports the point on the mesh that it heads for, which may lie slightly above the
    // requested one.
    ExpectOnNavGround(agent.destination(), goal, 0.05f);
    float widest = 0.0f;
    bool sawPath = false;
    // 600 frames are ten seconds. The position is tested after each frame, so a cut through a
    // corner of the box shows even if the agent arrives properly.
    const bool arrived = world.RunUntil(
        agent, 600, [&] { return agent.arrived(); },
        [&](const Vec3& p) {
            EXPECT_FALSE(InsideNavBox(p)) << p.x << ", " << p.z;
            widest = std::max(widest, std::abs(p.z));
            // Remembered during the run, because the path is gone again by the time the agent has
            // arrived.
            sawPath = sawPath || agent.hasPath();
        });
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(sawPath);
    EXPECT_GT(widest, kNavBoxHalf);  // it went around, not through
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    // The goal is at height 0 while the agent may stand up to 0.1 higher. At 0.5 along the ground
    // that makes sqrt(0.25 + 0.01), about 0.51, which the extra 0.05 covers.
    EXPECT_LE(glm::distance(agent.transform().position(), goal), agent.stoppingDistance + 0.05f);
}

TEST(Navigation, RemainingDistanceFollowsThePathAroundTheBoxNotTheStraightLine) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    // Right after the call the path may be either still being searched for or already found; both
    // are accepted. One frame later it has to be there.
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    world.engine.Step();
    ASSERT_TRUE(agent.hasPath());
    // Around a corner of the widened box: longer than the 12 m straight line.
    EXPECT_GT(agent.remainingDistance(), 12.3f);
    // By the bare corners (-2, 2) and (2, 2) the way is 2 * sqrt(16 + 4) + 4, about 12.9. With the
    // corners pushed out to 2.6 it is about 13.8. Both fit between the bounds, while a much longer
    // detour does not.
    EXPECT_LT(agent.remainingDistance(), 14.5f);
}

TEST(Navigation, ResetPathDropsThePathAndTheAgentComesToAStop) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    world.engine.RunFrames(30);
    // Makes sure the agent is really walking; otherwise the stop checked below would prove
    // nothing.
    ASSERT_GT(glm::length(agent.velocity()), 0.5f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // Zero is also what an agent without a path reports, so this value alone does not mean that a
    // goal was reached.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    world.engine.RunFrames(60);
    // Exactly zero, not merely small: the agent has to settle within the second, and the ten
    // frames after it must not shift it at all.
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    const Vec3 rest = agent.transform().position();
    world.engine.RunFrames(10);
    ExpectNavPoint(agent.transform().position(), rest, 0.0f);
    // Shows that it stopped because of the reset and not because it had reached the goal at x = 6.
    EXPECT_LT(rest.x, 5.0f);
}

TEST(Navigation, AnAgentTurnsTowardItsMotionNoFasterThanItsAngularSpeed) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 6.0f});  // facing +Z
    agent.angularSpeed = 90.0f;
    // No destination is needed: the set velocity drives the agent, and the turning follows the
    // motion.
    agent.SetVelocity({3.0f, 0.0f, 0.0f});
    world.engine.RunFrames(30);  // half a second: 45 degrees of the 90
    const Vec3 half = agent.transform().forward();
    // atan2(x, z) measures the heading from +Z toward +X, so 0 is the starting direction and 90 is
    // the direction of motion.
    EXPECT_NEAR(glm::degrees(std::atan2(half.x, half.z)), 45.0f, 3.0f);
    // Another second allows 90 more degrees where only 45 are left, so this also shows that the
    // turn ends at the direction of motion instead of running past it.
    world.engine.RunFrames(60);
    testsupport::ExpectNear(agent.transform().forward(), {1.0f, 0.0f, 0.0f}, 1e-3f);

    // With turning switched off the agent moves toward -Z but keeps facing +X. Left on, half a
    // second would have turned it by 45 degrees.
    agent.updateRotation = false;
    agent.SetVelocity({0.0f, 0.0f, -3.0f});
    world.engine.RunFrames(30);
    testsupport::ExpectNear(agent.transform().forward(), {1.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST(Navigation, WarpMovesOntoTheMeshOrFailsAndLeavesTheAgentWhereItWas) {
    struct Case {
        const char* name;
        Vec3 target;
        bool ok;
        Vec3 expected;  // where the agent ends
    };
    const Vec3 start{-6.0f, 0.0f, -6.0f};
    // The edge case lands near 9.5 and not at 10, because the mesh keeps clear of the rim of the
    // ground as it does of the box. Refused cases expect the start position.
    const Case cases[] = {
        {"onto the ground", {3.0f, 0.5f, 4.0f}, true, {3.0f, 0.0f, 4.0f}},
        {"just past the edge", {10.3f, 0.0f, 4.0f}, true, {9.5f, 0.0f, 4.0f}},
        {"far off the mesh", {100.0f, 0.0f, 100.0f}, false, start},
        {"far above it", {3.0f, 30.0f, 4.0f}, false, start},
        {"inside the box", {0.0f, 0.0f, 0.0f}, false, start},
        {"not a number", {kNavNaN, 0.0f, 0.0f}, false, start},
    };
    for (const Case& c : cases) {
        NavWorld world;
        NavMeshAgent& agent = world.Spawn(start);
        // Read after spawning, since joining the mesh can lift the object a little. A refused warp
        // is compared with this position exactly.
        const Vec3 placed = agent.transform().position();
        EXPECT_EQ(agent.Warp(c.target), c.ok) << c.name;
        if (!c.ok) ExpectNavPoint(agent.transform().position(), placed, 0.0f);
        ExpectOnNavGround(agent.transform().position(), c.expected, 0.25f);
        // Checked again after some frames, so that a crowd which still held the old position would
        // show by pulling the agent back.
        world.engine.RunFrames(5);
        ExpectOnNavGround(agent.transform().position(), c.expected, 0.25f);
        EXPECT_TRUE(agent.isOnNavMesh()) << c.name;
    }
}

TEST(Navigation, ADestinationOffTheMeshGoesToTheNearestPointOrReportsNoPath) {
    struct Case {
        const char* name;
        Vec3 target;
        bool ok;
        Vec3 reached;  // when ok
    };
    const Vec3 start{-6.0f, 0.0f, 6.0f};
    // Destinations are searched for more widely than warps: a target 2 units past the rim is
    // accepted here. In the box, z = 0.5 makes the answer unique, as the edge near z = 2.4 is 1.9
    // away and the one near -2.4 is 2.9 away.
    const Case cases[] = {
        {"past the edge", {12.0f, 0.0f, 6.0f}, true, {9.5f, 0.0f, 6.0f}},
        {"above the ground", {5.0f, 3.0f, 6.0f}, true, {5.0f, 0.0f, 6.0f}},
        {"in the box", {0.0f, 1.0f, 0.5f}, true, {0.0f, 0.0f, 2.4f}},
        {"far off", {100.0f, 0.0f, 0.0f}, false, {}},
        {"far above", {0.0f, 50.0f, 6.0f}, false, {}},
        {"not a number", {1.0f, kNavNaN, 1.0f}, false, {}},
    };
    for (const Case& c : cases) {
        NavWorld world;
        NavMeshAgent& agent = world.Spawn(start);
        const Vec3 placed = agent.transform().position();
        // Fatal, because the branch below relies on the answer: waiting for an arrival makes no
        // sense without a destination.
        ASSERT_EQ(agent.SetDestination(c.target), c.ok) << c.name;
        if (c.ok) {
            EXPECT_TRUE(world.RunUntil(agent, 900, [&] { return agent.arrived(); }, [](const Vec3&) {})) << c.name;
            ExpectOnNavGround(agent.transform().position(), c.reached, 0.3f);
        } else {
            // Half a second of frames gives a wrongly accepted target time to show as movement or
            // as a late path.
            world.engine.RunFrames(30);
            EXPECT_FALSE(agent.hasPath()) << c.name;
            EXPECT_FALSE(agent.pathPending()) << c.name;
            ExpectNavPoint(agent.transform().position(), placed, 0.0f);
        }
    }
}

TEST(Navigation, NearestPointFindsTheGroundWithinTheRadiusAndAreaMaskOnly) {
    struct Case {
        const char* name;
        Vec3 point;
        float radius;
        int mask;
        bool ok;
        Vec3 found;
    };
    // The radius limits height as well as sideways distance: 1 above the ground is within 2, but 5
    // above is not. The ground has area 0, which is bit 0 of a mask, so 0b10 excludes it. The
    // negative radius is tried at a point on the ground itself, so only the radius can cause the
    // refusal.
    const Case cases[] = {
        {"above the ground", {3.0f, 1.0f, -4.0f}, 2.0f, engine::kNavAllAreas, true, {3.0f, 0.0f, -4.0f}},
        {"beside the edge", {11.0f, 0.0f, -4.0f}, 2.0f, engine::kNavAllAreas, true, {9.5f, 0.0f, -4.0f}},
        {"too high for the radius", {3.0f, 5.0f, -4.0f}, 2.0f, engine::kNavAllAreas, false, {}},
        {"too far beside it", {30.0f, 0.0f, 0.0f}, 2.0f, engine::kNavAllAreas, false, {}},
        {"in the box's hole", {0.0f, 0.0f, 0.0f}, 1.0f, engine::kNavAllAreas, false, {}},
        {"an area mask without the ground's", {3.0f, 1.0f, -4.0f}, 2.0f, 0b10, false, {}},
        {"a negative radius", {3.0f, 0.0f, -4.0f}, -1.0f, engine::kNavAllAreas, false, {}},
    };
    NavWorld world;
    for (const Case& c : cases) {
        // A marker far from any valid answer: if a failed search wrote to the output, the
        // comparison with -99 would notice.
        Vec3 found{-99.0f};
        EXPECT_EQ(world.nav.FindNearestPoint(c.point, c.radius, c.mask, found), c.ok) << c.name;
        if (c.ok) {
            ExpectOnNavGround(found, c.found, 0.15f);
        } else {
            ExpectNavPoint(found, Vec3(-99.0f), 0.0f);
        }
    }
}

// Draws up to 40 points from a new engine with the given seed, so that each call starts its random
// sequence afresh. A failed draw ends the loop early and the list comes back short, which the
// caller detects by its size.
std::vector<Vec3> NavRandomDraws(std::uint64_t seed, const Vec3& center, float radius) {
    engine::EngineOptions options;
    options.seed = seed;
    engine::Engine engine(std::move(options));
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();
    EXPECT_TRUE(nav.Build(NavFixtureInput()).ok);
    std::vector<Vec3> draws;
    for (int i = 0; i < 40; ++i) {
        Vec3 p;
        if (!nav.RandomPoint(center, radius, engine::kNavAllAreas, p)) break;
        draws.push_back(p);
        Vec3 onMesh;
        // The tiny radius means the drawn point must already lie on the mesh, not just near it.
        EXPECT_TRUE(nav.FindNearestPoint(p, 0.05f, engine::kNavAllAreas, onMesh));
        EXPECT_LE(glm::distance(p, center), radius);
        EXPECT_FALSE(InsideNavBox(p));
    }
    return draws;
}

TEST(Navigation, RandomPointsLieOnTheMeshWithinTheRadiusAndRepeatForTheSameSeed) {
    const Vec3 center{3.0f, 0.0f, 0.0f};  // the circle reaches over the box's hole
    const std::vector<Vec3> first = NavRandomDraws(7, center, 3.0f);
    ASSERT_EQ(first.size(), 40u);
    const std::vector<Vec3> again = NavRandomDraws(7, center, 3.0f);
    const std::vector<Vec3> other = NavRandomDraws(8, center, 3.0f);
    // Checked before the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ExpectNavPoint(again[i], first[i], 0.0f);
    // The lists differ as soon as one point does, so a chance match between single draws does no
    // harm.
    EXPECT_NE(other, first);
    // Not all in one spot.
    float spread = 0.0f;
    // Measures from the first draw only, which is enough to expose a generator that keeps
    // returning one spot.
    for (const Vec3& p : first) spread = std::max(spread, glm::distance(p, first[0]));
    EXPECT_GT(spread, 1.0f);
}

TEST(Navigation, RandomPointFailsAwayFromTheMesh) {
    NavWorld world;
    Vec3 p{-99.0f};
    // The three refusals differ in cause: no mesh in reach, a circle without size, and a mask that
    // allows no area. The marker in p has to survive all of them.
    EXPECT_FALSE(world.nav.RandomPoint({50.0f, 0.0f, 50.0f}, 3.0f, engine::kNavAllAreas, p));
    EXPECT_FALSE(world.nav.RandomPoint({3.0f, 0.0f, 3.0f}, 0.0f, engine::kNavAllAreas, p));
    EXPECT_FALSE(world.nav.RandomPoint({3.0f, 0.0f, 3.0f}, 3.0f, 0, p));
    ExpectNavPoint(p, Vec3(-99.0f), 0.0f);
}

TEST(Navigation, AStoppedAgentMovesAtASetVelocityAlongTheMeshAndNotThroughTheBox) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 0.5f});
    const Vec3 placed = agent.transform().position();
    ExpectOnNavGround(placed, {-6.0f, 0.0f, 0.5f}, 1e-3f);
    agent.SetStopped(true);
    // Being stopped does not block a destination: the path is found and kept, only the walking is
    // withheld.
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.5f}));
    world.engine.RunFrames(30);
    ExpectNavPoint(agent.transform().position(), placed, 1e-3f);  // stopped: it holds
    EXPECT_TRUE(agent.hasPath());

    // Straight at the box, then on past it: the joystick sets it every frame.
    float furthest = -6.0f;
    // 240 frames at 3 units a second would cover 12 units, enough to get from x = -6 to the far
    // side if the box did not hold the agent back.
    for (int i = 0; i < 240; ++i) {
        agent.SetVelocity({3.0f, 0.0f, 0.0f});
        world.engine.Step();
        const Vec3 p = agent.transform().position();
        EXPECT_FALSE(InsideNavBox(p)) << p.x << ", " << p.z;
        // Rules out climbing: the top of the box is at y = 2.
        EXPECT_NEAR(p.y, 0.0f, 0.15f);
        furthest = std::max(furthest, p.x);
    }
    // Setting a velocity moves the agent but does not lift the stop.
    EXPECT_TRUE(agent.isStopped());
    EXPECT_GT(furthest, -4.0f);                      // it moved
    EXPECT_LT(furthest, -kNavBoxHalf);               // and stayed in front of the box
    EXPECT_NEAR(agent.velocity().z, 0.0f, 1.0f);
    // Away from the box it moves at the set speed straight away.
    agent.SetVelocity({0.0f, 0.0f, -3.0f});
    // Read before any frame has run, so the new velocity must be reported at once.
    EXPECT_NEAR(glm::length(agent.velocity()), 3.0f, 1e-4f);
    const Vec3 before = agent.transform().position();
    world.engine.RunFrames(30);
    // Half a second at 3 units a second is 1.5 units toward -Z, from a velocity that was set just
    // once.
    EXPECT_NEAR(agent.transform().position().z, before.z - 1.5f, 0.1f);
}

TEST(Navigation, AnAgentOnADisabledObjectLeavesTheCrowdAndRejoinsWhereItIsWhenEnabled) {
    struct Case {
        const char* name;
        void (*set)(NavMeshAgent&, bool);
    };
    // Switching off the object and switching off the component must have the same effect on the
    // crowd.
    const Case cases[] = {
        {"its object", [](NavMeshAgent& a, bool on) { a.gameObject().SetActive(on); }},
        {"the component", [](NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        NavWorld world;
        NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 6.0f});
        NavMeshAgent& other = world.Spawn({6.0f, 0.0f, -6.0f}, "Other");
        ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
        world.engine.RunFrames(40);
        const Vec3 left = agent.transform().position();
        // Confirms that the agent had set off before it was switched off, so there is a path to
        // lose and a position other than the start to rejoin at.
        ASSERT_GT(left.x, -5.5f) << c.name;

        c.set(agent, false);
        // No frame runs between the switch and these checks, so the agent must leave the crowd
        // immediately. The count of 1 is the second agent, which stays.
        EXPECT_FALSE(agent.isOnNavMesh()) << c.name;
        EXPECT_EQ(world.nav.crowdCount(), 1) << c.name;
        EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 6.0f})) << c.name;
        world.engine.RunFrames(60);
        ExpectNavPoint(agent.transform().position(), left, 1e-4f);
        EXPECT_FALSE(agent.hasPath()) << c.name;

        c.set(agent, true);
        EXPECT_TRUE(agent.isOnNavMesh()) << c.name;
        EXPECT_EQ(world.nav.crowdCount(), 2) << c.name;
        // Rejoining places the agent on the mesh anew, hence a looser tolerance than while it was
        // off.
        ExpectNavPoint(agent.transform().position(), left, 0.05f);
        world.engine.RunFrames(30);
        ExpectNavPoint(agent.transform().position(), left, 0.05f);  // its old path is gone
        ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f})) << c.name;
        world.engine.RunFrames(30);
        EXPECT_GT(agent.transform().position().x, left.x + 1.0f) << c.name;
        EXPECT_TRUE(other.isOnNavMesh()) << c.name;
    }
}

TEST(Navigation, ADestroyedAgentLeavesTheCrowd) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 6.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    EXPECT_EQ(world.nav.crowdCount(), 1);
    engine::Destroy(agent.gameObject());
    // The crowd is counted after a few frames, not straight after the call to destroy the object.
    world.engine.RunFrames(3);
    EXPECT_EQ(world.nav.crowdCount(), 0);
    EXPECT_TRUE(world.nav.agents().empty());
}

TEST(Navigation, AgentsWaitingForAMeshArePlacedWhenItIsBuiltAndKeepHeadingWhereTheyWereOnARebuild) {
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();
    engine::GameObject& object = engine::CreateObject("Early");
    // Starts 0.3 above the ground, so the later position check shows that being placed also brings
    // the object down onto the mesh.
    object.transform().SetPosition({-6.0f, 0.3f, 6.0f});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    EXPECT_FALSE(agent.Warp({-6.0f, 0.0f, 6.0f}));
    engine.RunFrames(5);
    ASSERT_TRUE(nav.Build(NavFixtureInput()).ok);
    // No frame has run since the build: building itself places the agents that were waiting.
    ASSERT_TRUE(agent.isOnNavMesh());
    ExpectOnNavGround(object.transform().position(), {-6.0f, 0.0f, 6.0f}, 0.1f);
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    engine.RunFrames(20);
    ASSERT_TRUE(nav.Build(NavFixtureInput()).ok);
    // After a rebuild the path may have to be searched for again on the new mesh, so a pending one
    // counts as keeping the destination.
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    nav.Clear();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    engine.RunFrames(2);  // no crash without a mesh
}

TEST(Navigation, AnAgentKeepsToTheAreasOfItsMask) {
    // A band of area 1 across the ground, between the agent and its goal.
    engine::NavBuildInput input = NavFixtureInput();
    input.obstacles.clear();
    // The band covers x from -1 to 1 and the full depth of the ground, so there is no way around
    // it. Having an area of its own it stays walkable, unlike the box of the fixture.
    input.obstacles.push_back({Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 10.0f), 0.0f, 1});
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();
    ASSERT_TRUE(nav.Build(input).ok);
    Vec3 found;
    EXPECT_TRUE(nav.FindNearestPoint({0.0f, 0.0f, 0.0f}, 0.2f, 0b10, found));
    EXPECT_FALSE(nav.FindNearestPoint({5.0f, 0.0f, 0.0f}, 0.2f, 0b10, found));

    engine::GameObject& object = engine::CreateObject("Picky");
    object.transform().SetPosition({-6.0f, 0.0f, 0.0f});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.areaMask = 0b01;
    // Accepted although the agent cannot get there: the goal itself lies on allowed ground, and
    // the agent walks as far as its mask lets it.
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    engine.RunFrames(300);
    EXPECT_LT(object.transform().position().x, -0.9f);  // it stops at the band

    // The destination is given again after the mask changes, so that the way is planned with the
    // new mask.
    agent.areaMask = engine::kNavAllAreas;
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    engine.RunFrames(300);
    EXPECT_GT(object.transform().position().x, 5.0f);
}

TEST(Navigation, FiveHundredAgentsShareTheCrowdAndOneTooManyStaysOffTheMesh) {
    {
        NavWorld world;
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 500; ++i) {
            // A ring of rows around the box, kept clear of the edges.
            const float x = -9.0f + static_cast<float>(i % 25) * 0.75f;
            // x runs from -9 to 9 in 25 steps, and rows alternate between the two sides at
            // distances from 3 to 8.4. For i = 499 that gives x = -9 + 24 * 0.75 = 9 and z = 3 + 9
            // * 0.6 = 8.4.
            const float z = (i / 25 % 2 ? 1.0f : -1.0f) * (3.0f + static_cast<float>(i / 50) * 0.6f);
            agents.push_back(&world.Spawn({x, 0.0f, z}));
        }
        for (NavMeshAgent* agent : agents) ASSERT_TRUE(agent->isOnNavMesh());
        EXPECT_EQ(world.nav.crowdCount(), 500);
        for (NavMeshAgent* agent : agents) {
            const Vec3 p = agent->transform().position();
            // Sends each agent to its mirror image across x = 0. The 20 agents of the middle
            // column (i % 25 = 12) already stand at their goal, one reason the count below asks
            // for more than 400 and not for all.
            EXPECT_TRUE(agent->SetDestination({-p.x, 0.0f, p.z}));
        }
        world.engine.RunFrames(60);
        int moved = 0;
        for (NavMeshAgent* agent : agents) {
            EXPECT_FALSE(InsideNavBox(agent->transform().position()));
            if (agent->velocity() != Vec3(0.0f)) ++moved;
        }
        EXPECT_GT(moved, 400);
    }

    NavWorld full;
    engine::NavBuildInput small = NavFixtureInput();
    small.settings.maxAgents = 2;
    ASSERT_TRUE(full.nav.Build(small).ok);
    full.Spawn({-6.0f, 0.0f, 6.0f});
    full.Spawn({6.0f, 0.0f, 6.0f});
    // Capturing starts once the crowd of two is full, so the single entry expected below must come
    // from the two agents that are turned away.
    engine::LogCapture log;
    NavMeshAgent& extra = full.Spawn({6.0f, 0.0f, -6.0f});
    NavMeshAgent& another = full.Spawn({-6.0f, 0.0f, -6.0f});
    EXPECT_FALSE(extra.isOnNavMesh());
    EXPECT_FALSE(another.isOnNavMesh());
    EXPECT_FALSE(extra.SetDestination({0.0f, 0.0f, 6.0f}));
    EXPECT_EQ(log.entries().size(), 1u);  // said once
    EXPECT_TRUE(log.Contains("full"));
}

TEST(Navigation, TheStateDumpShowsTheMeshAndEachAgent) {
    NavWorld world;
    NavMeshAgent& agent = world.Spawn({-6.0f, 0.0f, 6.0f}, "Zombie");
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    world.engine.RunFrames(2);
    const engine::Json dump = engine::Automation::Dump();
    // Fatal, because indexing a const JSON object with a key it lacks is undefined. The same goes
    // for the size check before the first agent is read.
    ASSERT_TRUE(dump.contains("nav"));
    const engine::Json& nav = dump["nav"];
    EXPECT_EQ(nav["built"], true);
    EXPECT_EQ(nav["polygons"], world.nav.polygonCount());
    ASSERT_EQ(nav["agents"].size(), 1u);
    EXPECT_EQ(nav["agents"][0]["object"], "Zombie");
    EXPECT_EQ(nav["agents"][0]["state"], "moving");
    EXPECT_NEAR(nav["agents"][0]["destination"][0].get<float>(), 6.0f, 0.05f);
}

}  // namespace
