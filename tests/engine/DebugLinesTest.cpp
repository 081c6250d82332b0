/*
 * Checks the line segments that the debug view collects for colliders, the navigation mesh and an
 * agent's path. Each test builds a small world in its own Engine, switches the view on and
 * inspects what Collect returns. Lines carry no link to the object they came from, so the tests
 * tell them apart by colour, position or place in the list. Changes made through input or agents
 * are followed by a Step or RunFrames before the result is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::DebugLine;
using engine::Vec3;

// Compares by straight distance, so the tolerance bounds the whole offset and not each axis on its
// own.
bool Near(const Vec3& a, const Vec3& b, float within = 1e-3f) { return glm::distance(a, b) <= within; }

// Keeps the lines whose colour is exactly equal, in their original order. This is how a test
// separates one kind of shape from the rest.
std::vector<DebugLine> OfColor(const std::vector<DebugLine>& lines, const engine::Color& color) {
    std::vector<DebugLine> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&color](const DebugLine& l) { return l.color == color; });
    return out;
}

// Ground 20 x 20 around the origin.
engine::NavBuildInput DebugViewGround() {
    engine::NavBuildInput input;
    const Vec3 a{-10.0f, 0.0f, -10.0f}, b{10.0f, 0.0f, -10.0f}, c{10.0f, 0.0f, 10.0f}, d{-10.0f, 0.0f, 10.0f};
    // Two triangles with the same winding share the diagonal from a to c and together cover the
    // square.
    input.ground.push_back({a, b, c});
    input.ground.push_back({a, c, d});
    return input;
}

TEST(DebugLines, StaysEmptyUntilSwitchedOnByItsKey) {
    engine::Engine engine;
    // The collider gives the view something to draw, so the empty result below comes from the view
    // being off and not from an empty world.
    engine::CreateObject("Crate").AddComponent<engine::BoxCollider>();
    engine::DebugLines& view = engine.Get<engine::DebugLines>();
    engine.Step();
    EXPECT_FALSE(view.on());
    EXPECT_TRUE(view.Collect().empty());
    engine::Input::PressKey(engine::DebugLines::kToggleKey);
    engine.Step();
    EXPECT_TRUE(view.on());
    EXPECT_FALSE(view.Collect().empty());
    // The same key pressed a second time switches the view off again.
    engine::Input::PressKey(engine::DebugLines::kToggleKey);
    engine.Step();
    EXPECT_FALSE(view.on());
}

TEST(DebugLines, StartsOnWhenTheEngineIsAskedTo) {
    engine::EngineOptions options;
    options.debugLines = true;
    engine::Engine engine(std::move(options));
    EXPECT_TRUE(engine.Get<engine::DebugLines>().on());
}

TEST(DebugLines, ABoxColliderIsOutlinedAtItsCornersAndATriggerInAnotherColour) {
    engine::Engine engine;
    engine::GameObject& crate = engine::CreateObject("Crate");
    crate.transform().SetPosition({4.0f, 1.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 4.0f};
    engine::GameObject& zone = engine::CreateObject("Zone");
    zone.AddComponent<engine::SphereCollider>().isTrigger = true;
    engine::DebugLines& view = engine.Get<engine::DebugLines>();
    view.SetOn(true);
    const std::vector<DebugLine> lines = view.Collect();

    // The crate spans x from 3 to 5, while the zone's ball reaches only 0.5 from the origin. A
    // start point beyond x = 2 therefore belongs to the crate, and its colour identifies the other
    // box lines.
    const auto onTheCrate = std::find_if(lines.begin(), lines.end(), [](const DebugLine& l) { return l.from.x > 2.0f; });
    ASSERT_NE(onTheCrate, lines.end());
    const std::vector<DebugLine> box = OfColor(lines, onTheCrate->color);
    ASSERT_EQ(box.size(), 12u) << "a box has twelve edges";
    for (const DebugLine& edge : box) {
        for (const Vec3& end : {edge.from, edge.to}) {
            // With centre (4, 1, 0) and size (2, 2, 4), each corner lies 1 from the centre in x, 1
            // in y and 2 in z. Taking the absolute offset lets one check cover both sides.
            EXPECT_NEAR(std::abs(end.x - 4.0f), 1.0f, 1e-3f);
            EXPECT_NEAR(std::abs(end.y - 1.0f), 1.0f, 1e-3f);
            EXPECT_NEAR(std::abs(end.z), 2.0f, 1e-3f);
        }
    }
    // The order in which the two colliders are drawn is left open. If the first line has the box's
    // colour, the last line supplies the other colour, and otherwise the first line does.
    const std::vector<DebugLine> ball = OfColor(lines, lines.front().color == box.front().color ? lines.back().color
                                                                                           : lines.front().color);
    // The two groups must add up to the full list, which rules out a third colour.
    EXPECT_EQ(ball.size() + box.size(), lines.size()) << "the trigger is drawn too, in its own colour";
    EXPECT_FALSE(ball.front().color == box.front().color);
    for (const DebugLine& l : ball) EXPECT_LE(glm::length(l.from), 0.5f + 1e-3f) << "on the half-metre ball at the origin";
}

TEST(DebugLines, TheNavigationMeshAndAnAgentsWayToItsDestinationAreDrawn) {
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.Get<engine::NavigationSystem>();
    engine::DebugLines& view = engine.Get<engine::DebugLines>();
    view.SetOn(true);
    EXPECT_TRUE(view.Collect().empty()) << "no mesh, no colliders: nothing to draw";
    ASSERT_TRUE(nav.Build(DebugViewGround()).ok);
    const std::vector<DebugLine> mesh = view.Collect();
    ASSERT_FALSE(mesh.empty());
    const bool atTheEdge = std::any_of(mesh.begin(), mesh.end(), [](const DebugLine& l) {
        // Accepts a line whose two ends both have |x| between 9.2 and 10.8, which leaves room for
        // the inset from the ground's side at 10.
        return std::abs(std::abs(l.from.x) - 10.0f) < 0.8f && std::abs(std::abs(l.to.x) - 10.0f) < 0.8f;
    });
    EXPECT_TRUE(atTheEdge) << "a wall along the ground's side, inset by the agent radius";

    engine::GameObject& walker = engine::CreateObject("Walker");
    walker.transform().SetPosition({-6.0f, 0.0f, -6.0f});
    engine::NavMeshAgent& agent = walker.AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
    engine.RunFrames(3);
    const std::vector<DebugLine> withAgent = view.Collect();
    // Must hold before the next line, which indexes the first element past the mesh's count.
    ASSERT_GT(withAgent.size(), mesh.size());
    // The view lists the mesh lines first, so the element at the old count is the first one added
    // for the agent. Its colour then selects the whole path.
    const engine::Color path = withAgent[mesh.size()].color;
    const std::vector<DebugLine> way = OfColor(withAgent, path);
    // Read after the three frames, because the agent may have moved away from (-6, 0, -6) by then.
    const Vec3 lifted = agent.transform().position();
    EXPECT_TRUE(std::any_of(way.begin(), way.end(), [&](const DebugLine& l) {
        // Height is set to 0 on both sides, so a path drawn above the ground still matches.
        return Near(Vec3(l.from.x, 0.0f, l.from.z), Vec3(lifted.x, 0.0f, lifted.z), 0.05f);
    })) << "the way starts where the agent stands";
    EXPECT_TRUE(std::any_of(way.begin(), way.end(), [](const DebugLine& l) {
        return Near(Vec3(l.to.x, 0.0f, l.to.z), Vec3(6.0f, 0.0f, 6.0f), 0.05f);
    })) << "and ends at its destination";

    agent.ResetPath();
    engine.Step();
    EXPECT_EQ(view.Collect().size(), mesh.size()) << "no way drawn once it has none";
}

}  // namespace
