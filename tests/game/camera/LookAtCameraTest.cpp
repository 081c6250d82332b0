/*
 * Checks that LookAtCamera gives a child object the main camera's orientation, whatever its
 * parent's rotation, and that xOffset replaces the object's local x. The fixture builds the
 * camera, the turning parent and the bar anew for each test. A test then changes angles or the
 * offset and steps the engine before it reads the transform, because the component's work shows
 * only after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/camera/LookAtCamera.h"

namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A tilted camera and a bar under a turning enemy.
class LookAtCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& view = engine.scene().CreateObject("Main Camera");
        view.AddComponent<engine::Camera>();
        view.transform().SetEulerAngles({25.0f, 10.0f, 0.0f});
        camera = &view.transform();
        engine::GameObject& enemy = engine.scene().CreateObject("Enemy");
        enemy.transform().SetEulerAngles({0.0f, 130.0f, 0.0f});
        holder = &enemy.transform();
        engine::GameObject& bar = engine.scene().CreateObject("Health Bar", holder);
        // The x of 0.3 is deliberately not zero, so a position left alone can be told from one
        // overwritten with an offset of 0.
        bar.transform().SetLocalPosition({0.3f, 2.0f, 0.0f});
        look = &bar.AddComponent<LookAtCamera>();
    }

    engine::Engine engine;
    engine::Transform* camera = nullptr;
    engine::Transform* holder = nullptr;
    LookAtCamera* look = nullptr;
};

TEST_F(LookAtCameraTest, TheBarLooksTheWayTheCameraLooksWhateverItsParentDoes) {
    engine.Step();
    ExpectNear(look->transform().forward(), camera->forward());
    ExpectNear(look->transform().up(), camera->up());
    // Parent and camera both turn, so a rotation worked out once, or kept relative to the parent,
    // would fail the second comparison.
    holder->SetEulerAngles({0.0f, -40.0f, 0.0f});
    camera->SetEulerAngles({40.0f, -5.0f, 0.0f});
    engine.Step();
    ExpectNear(look->transform().forward(), camera->forward());
    EXPECT_FLOAT_EQ(look->transform().localPosition().x, 0.3f) << "no offset leaves the position alone";
}

TEST_F(LookAtCameraTest, AnOffsetSetsTheLocalX) {
    look->xOffset = -0.75f;
    engine.Step();
    EXPECT_FLOAT_EQ(look->transform().localPosition().x, -0.75f);
    EXPECT_FLOAT_EQ(look->transform().localPosition().y, 2.0f);
}

}  // namespace
