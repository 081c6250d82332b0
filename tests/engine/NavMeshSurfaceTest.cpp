/*
 * Exercises a navigation surface from gathering colliders to building the mesh. The fixture makes
 * a fresh engine with a floor on a named layer and a surface that reads that layer. The tests add
 * props, then look either at the triangles and boxes that Collect returns or at the ground that
 * Build leaves walkable. Layers must be defined before the objects and the surface refer to them,
 * and are reset after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

constexpr int kSurfaceGround = 9;
constexpr int kSurfaceProps = 10;

// A 20 x 20 floor on "Ground" with a surface that reads "Ground" and "Props".
class SurfaceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp also keeps the test body from running, so no test goes on with
        // a layer missing.
        ASSERT_TRUE(engine::Layers::Define(kSurfaceGround, "Ground"));
        ASSERT_TRUE(engine::Layers::Define(kSurfaceProps, "Props"));
        engine::GameObject& floor = engine::CreateObject("Floor");
        floor.SetLayer(kSurfaceGround);
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0, the height the ground
        // checks expect.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        surface = &engine::CreateObject("Level").AddComponent<engine::NavMeshSurface>();
        surface->groundLayers = {"Ground"};
        surface->obstacleLayers = {"Props"};
    }
    // Layers are held outside the engine member, so they are put back here for whichever test runs
    // next.
    void TearDown() override { engine::Layers::Reset(); }

    // Takes the full size, not half of it, and the yaw in degrees. Returns the collider so that a
    // test can switch it off, make it a trigger or reach its object.
    engine::BoxCollider& Prop(const char* name, const Vec3& at, const Vec3& size, float yaw = 0.0f) {
        engine::GameObject& prop = engine::CreateObject(name);
        prop.SetLayer(kSurfaceProps);
        prop.transform().SetPosition(at);
        prop.transform().SetRotation(engine::FromEuler({0.0f, yaw, 0.0f}));
        engine::BoxCollider& box = prop.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // Searches just 0.2 around the point, so a point in the middle of a hole does not pass by
    // finding ground at the hole's edge.
    bool Walkable(const Vec3& at) {
        Vec3 found;
        return engine_.Get<engine::NavigationSystem>().FindNearestPoint(at, 0.2f, engine::kNavAllAreas, found);
    }

    engine::Engine engine_;
    engine::NavMeshSurface* surface = nullptr;
};

TEST_F(SurfaceWorld, TheGroundBoxGivesItsTopFaceAndAnUprightPropItsTurnedBox) {
    Prop("Crate", {3.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 4.0f}, 30.0f);
    const engine::NavBuildInput input = surface->Collect();
    // The top face is two triangles; the sides and the bottom of the floor box add none.
    ASSERT_EQ(input.ground.size(), 2u);
    for (const engine::NavTriangle& t : input.ground) {
        for (const Vec3& corner : {t.a, t.b, t.c}) {
            EXPECT_NEAR(corner.y, 0.0f, 1e-4f);
            // The floor is 20 wide about the origin, so its corners lie at plus or minus 10 and
            // the absolute value covers both signs.
            EXPECT_NEAR(std::abs(corner.x), 10.0f, 1e-4f);
            EXPECT_NEAR(std::abs(corner.z), 10.0f, 1e-4f);
        }
    }
    ASSERT_EQ(input.obstacles.size(), 1u);
    const engine::NavBox& box = input.obstacles[0];
    EXPECT_NEAR(glm::distance(box.center, Vec3(3.0f, 1.0f, 2.0f)), 0.0f, 1e-4f);
    // Half of the 2 x 2 x 4 size along the box's own axes; the turn is carried apart from it, in
    // yawDegrees.
    EXPECT_NEAR(glm::distance(box.halfExtents, Vec3(1.0f, 1.0f, 2.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(box.yawDegrees, 30.0f, 1e-3f);
    EXPECT_EQ(box.area, engine::kNavNotWalkable);
}

TEST_F(SurfaceWorld, LeavesOutWhatIsOffTriggersOtherLayersAndRunTimeObstacles) {
    // Each prop sits on the layer the surface reads until one single change rules it out, so a
    // prop that gets through points to the rule that failed.
    Prop("Hidden", {3.0f, 1.0f, 0.0f}, Vec3(1.0f)).gameObject().SetActive(false);
    Prop("Switched off", {-3.0f, 1.0f, 0.0f}, Vec3(1.0f)).SetEnabled(false);
    Prop("Zone", {0.0f, 1.0f, 3.0f}, Vec3(1.0f)).isTrigger = true;
    Prop("Barrel", {0.0f, 1.0f, -3.0f}, Vec3(1.0f)).gameObject().AddComponent<engine::NavMeshObstacle>();
    Prop("Elsewhere", {5.0f, 1.0f, 5.0f}, Vec3(1.0f)).gameObject().SetLayer(0);
    const engine::NavBuildInput input = surface->Collect();
    EXPECT_EQ(input.ground.size(), 2u);
    EXPECT_TRUE(input.obstacles.empty());
}

TEST_F(SurfaceWorld, AHiddenGroundCountsWhenAsked) {
    // The two props differ in what is off: the whole object here, just the collider on the next
    // line. The flag below brings back the first kind alone.
    Prop("Hidden", {3.0f, 1.0f, 0.0f}, Vec3(1.0f)).gameObject().SetActive(false);
    Prop("Switched off", {-3.0f, 1.0f, 0.0f}, Vec3(1.0f)).SetEnabled(false);
    surface->includeInactiveObjects = true;
    const engine::NavBuildInput input = surface->Collect();
    ASSERT_EQ(input.obstacles.size(), 1u) << "the hidden one; a switched-off collider still counts for nothing";
    EXPECT_NEAR(input.obstacles[0].center.x, 3.0f, 1e-4f);
}

TEST_F(SurfaceWorld, ATiltedPropStandsAsTheBoxAroundIt) {
    engine::BoxCollider& plank = Prop("Plank", {0.0f, 1.0f, 0.0f}, {4.0f, 0.2f, 0.2f});
    plank.transform().SetRotation(engine::FromEuler({0.0f, 0.0f, 90.0f}));  // stood on its end
    const engine::NavBuildInput input = surface->Collect();
    ASSERT_EQ(input.obstacles.size(), 1u);
    EXPECT_NEAR(input.obstacles[0].yawDegrees, 0.0f, 1e-4f);
    // The quarter turn about z swings the length of 4 from x to y: half of it, 2.0, now stands
    // upright, and half of the 0.2 thickness, 0.1, is left across x.
    EXPECT_NEAR(input.obstacles[0].halfExtents.y, 2.0f, 1e-3f);
    EXPECT_NEAR(input.obstacles[0].halfExtents.x, 0.1f, 1e-3f);
}

TEST_F(SurfaceWorld, AMeshGroundIsTakenWhereItsObjectPutsIt) {
    engine::GameObject& ramp = engine::CreateObject("Ramp");
    ramp.SetLayer(kSurfaceGround);
    ramp.transform().SetPosition({30.0f, 0.0f, 0.0f});
    engine::MeshCollider& mesh = ramp.AddComponent<engine::MeshCollider>();
    // Vertices are local to the ramp, which stands at x = 30, so the corner (4, 1, 4) must come
    // out at (34, 1, 4).
    mesh.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 1, 4}};
    mesh.triangles = {0, 1, 2, 0, 1, 7};  // the second names a corner that is not there
    const engine::NavBuildInput input = surface->Collect();
    // Two floor triangles and one from the ramp. Index 7 is past the three vertices, so that
    // triangle is dropped while the rest of the mesh is kept.
    ASSERT_EQ(input.ground.size(), 3u);
    EXPECT_NEAR(glm::distance(input.ground[2].c, Vec3(34.0f, 1.0f, 4.0f)), 0.0f, 1e-4f);
}

TEST_F(SurfaceWorld, BuildingCutsThePropsOutOfTheFloor) {
    Prop("Crate", {3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    const engine::NavBuildResult result = surface->Build();
    ASSERT_TRUE(result.ok) << result.error;
    // Open floor far from the crate must stay, which shows that the miss below is the crate's hole
    // and not an empty mesh.
    EXPECT_TRUE(Walkable({-5.0f, 0.0f, -5.0f}));
    EXPECT_FALSE(Walkable({3.0f, 0.0f, 0.0f}));
}

TEST_F(SurfaceWorld, AnUnknownLayerIsReportedByNameAndNoGroundFailsTheBuild) {
    // No defined layer has this name, so the floor matches nothing and the build is left without
    // ground.
    surface->groundLayers = {"Grund"};
    engine::LogCapture log;
    const engine::NavBuildResult result = surface->Build();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(log.Contains("no layer is named 'Grund'"));
    EXPECT_TRUE(log.Contains("no ground triangles"));
    EXPECT_FALSE(engine_.Get<engine::NavigationSystem>().built());
}

TEST_F(SurfaceWorld, BuildsAtStartWhenAsked) {
    surface->buildOnStart = true;
    // One step is enough for the start of the surface to run and the build to finish.
    engine_.Step();
    EXPECT_TRUE(engine_.Get<engine::NavigationSystem>().built());
}

}  // namespace
