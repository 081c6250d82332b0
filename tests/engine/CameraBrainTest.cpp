/*
 * Steps an engine frame by frame and compares where the brain's object ends up with positions
 * worked out by hand. The blend tests place cameras, make a brain, run one frame so that a first
 * camera is taken, then raise another camera's priority and count the frames of the blend. The
 * blend curve and the noise function are also sampled directly, without a scene. The distance
 * tests mostly ask a camera for its desired position without running a frame, and the last one
 * checks that the brain arrives at the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CameraBlend.h"
#include "engine/render/CameraFraming.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CloseFollow.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace {

using engine::BlendStyle;
using engine::Vec3;

// Compares axis by axis, so a failure names the axis that is off. The tolerance absorbs the
// rounding left by rotations and normalising.
void ExpectBrainVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Virtual cameras standing still at points on the x axis (no follow, no damping)
// and a brain; frames are 1/60 s.
class CameraBrainTest : public ::testing::Test {
protected:
    // Damping is zeroed so that a camera's pose does not lag behind its target, which would blur
    // the exact positions expected below. The returned reference lets a test raise the priority
    // later, and that is how these tests cause a switch.
    engine::VirtualCamera& Place(const std::string& name, float x, int priority) {
        engine::GameObject& object = engine.scene().CreateObject(name);
        object.transform().SetPosition({x, 0.0f, 0.0f});
        auto& camera = object.AddComponent<engine::VirtualCamera>();
        camera.priority = priority;
        camera.damping = 0.0f;
        return camera;
    }
    // The object name must match the one brainObject() looks up. X() uses that lookup without a
    // null check, so a test has to make the brain before it reads X().
    engine::CameraBrain& MakeBrain(BlendStyle style, float seconds) {
        auto& made = engine.scene().CreateObject("Main Camera").AddComponent<engine::CameraBrain>();
        made.defaultBlend = {style, seconds};
        return made;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    float X() { return brainObject()->transform().position().x; }
    engine::GameObject* brainObject() { return engine.scene().Find("Main Camera"); }

    engine::Engine engine;
};

// One style with its expected curve value at t = 0.25. The same number serves the pure curve test
// and, multiplied by the distance between two cameras, the scene test.
struct CurveCase {
    BlendStyle style;
    float quarter;  // the share of the way at a quarter of the time
};

TEST(CameraBlendCurve, EveryStyleStartsAtZeroEndsAtOneAndHasItsOwnShape) {
    // The values follow from simple polynomials at t = 0.25: t squared is 0.0625, t cubed is
    // 0.015625, and the ease-out pair mirrors them as 1 - 0.75^2 = 0.4375 and 1 - 0.75^3 =
    // 0.578125. Ease-in-out is 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625, and Custom is expected to
    // give the same.
    const std::vector<CurveCase> cases = {
        {BlendStyle::EaseInOut, 0.15625f}, {BlendStyle::EaseIn, 0.0625f},  {BlendStyle::EaseOut, 0.4375f},
        {BlendStyle::HardIn, 0.015625f},   {BlendStyle::HardOut, 0.578125f}, {BlendStyle::Linear, 0.25f},
        {BlendStyle::Custom, 0.15625f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.style));
        EXPECT_FLOAT_EQ(engine::BlendCurve(c.style, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::BlendCurve(c.style, 1.0f), 1.0f);
        EXPECT_NEAR(engine::BlendCurve(c.style, 0.25f), c.quarter, 1e-5f);
        float last = 0.0f;
        // Twenty even steps check that the curve never falls, since a dip would make the camera
        // move backwards during a blend.
        for (int i = 1; i <= 20; ++i) {
            const float v = engine::BlendCurve(c.style, float(i) / 20.0f);
            EXPECT_GE(v, last) << "never goes back";
            last = v;
        }
        EXPECT_FLOAT_EQ(engine::BlendCurve(c.style, 2.0f), 1.0f) << "clamped past the end";
    }
    // A cut has no way to travel, so it is already at its end at time zero. That is why it is left
    // out of the table, whose cases must all start at 0.
    EXPECT_FLOAT_EQ(engine::BlendCurve(BlendStyle::Cut, 0.0f), 1.0f);
    // The ease-in-out is symmetric about the middle.
    EXPECT_NEAR(engine::BlendCurve(BlendStyle::EaseInOut, 0.75f), 1.0f - 0.15625f, 1e-5f);
}

TEST_F(CameraBrainTest, ANewLiveCameraIsBlendedToWithTheDefaultStyleOverItsTime) {
    const std::vector<CurveCase> cases = {
        {BlendStyle::Linear, 0.25f},   {BlendStyle::EaseIn, 0.0625f},    {BlendStyle::EaseOut, 0.4375f},
        {BlendStyle::HardIn, 0.015625f}, {BlendStyle::HardOut, 0.578125f}, {BlendStyle::EaseInOut, 0.15625f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.style));
        // All cases share one engine, so the scene is emptied first. Otherwise the lookup by name
        // could return the brain of the previous case.
        engine.scene().Clear(false);
        engine::VirtualCamera& from = Place("From", 0.0f, 10);
        engine::VirtualCamera& to = Place("To", 12.0f, 5);
        engine::CameraBrain& brain = MakeBrain(c.style, 1.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(X(), 0.0f) << "the first camera is taken at once";
        EXPECT_FALSE(brain.IsBlending());

        // Priority 20 beats the 10 of the other camera, so the next frame starts the blend. That
        // frame already counts towards it: 15 frames are 15/60 = 0.25 of the one second blend, and
        // Linear then stands at 12 * 0.25 = 3.
        to.priority = 20;
        Frames(15);
        EXPECT_NEAR(X(), 12.0f * c.quarter, 1e-3f);
        EXPECT_TRUE(brain.IsBlending());
        EXPECT_EQ(brain.BlendFrom(), &from);
        EXPECT_EQ(brain.BlendTo(), &to);
        EXPECT_NEAR(brain.BlendProgress(), 0.25f, 1e-4f);

        // 15 + 44 = 59 frames, one short of the full second. The frame after it completes the
        // blend, which also clears the blend target.
        Frames(44);
        EXPECT_TRUE(brain.IsBlending()) << "still on its way one frame before the end";
        Frames(1);
        EXPECT_NEAR(X(), 12.0f, 1e-4f);
        EXPECT_FALSE(brain.IsBlending());
        EXPECT_EQ(brain.BlendTo(), nullptr);
        EXPECT_EQ(brain.LiveCamera(), &to);
    }
}

TEST_F(CameraBrainTest, ACutMovesTheCameraAtOnce) {
    Place("From", 0.0f, 10);
    engine::VirtualCamera& to = Place("To", 12.0f, 5);
    // The two seconds must have no effect, because the Cut style wins over the time.
    engine::CameraBrain& brain = MakeBrain(BlendStyle::Cut, 2.0f);
    Frames(1);
    to.priority = 20;
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 12.0f);
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, AZeroBlendTimeIsACut) {
    Place("From", 0.0f, 10);
    engine::VirtualCamera& to = Place("To", 12.0f, 5);
    MakeBrain(BlendStyle::Linear, 0.0f);
    Frames(1);
    to.priority = 20;
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 12.0f);
}

// At half way the camera stands at 6. The new blend runs from there to -12, a distance of 18, so
// one frame moves it 18/60 = 0.3 to 5.7, and 30 frames move it 9 to -3. BlendFrom() names B
// although the camera never reached B's place at 12.
TEST_F(CameraBrainTest, ASwitchInTheMiddleOfABlendStartsANewBlendFromWhereTheCameraStands) {
    Place("A", 0.0f, 10);
    engine::VirtualCamera& b = Place("B", 12.0f, 5);
    engine::VirtualCamera& c = Place("C", -12.0f, 1);
    engine::CameraBrain& brain = MakeBrain(BlendStyle::Linear, 1.0f);
    Frames(1);
    b.priority = 20;
    Frames(30);
    EXPECT_NEAR(X(), 6.0f, 1e-3f);

    c.priority = 30;
    Frames(1);
    EXPECT_NEAR(X(), 6.0f - 18.0f / 60.0f, 1e-3f) << "no jump";
    EXPECT_EQ(brain.BlendFrom(), &b);
    EXPECT_EQ(brain.BlendTo(), &c);
    EXPECT_NEAR(brain.BlendProgress(), 1.0f / 60.0f, 1e-4f) << "the new blend's own time";
    Frames(29);
    EXPECT_NEAR(X(), -3.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(X(), -12.0f, 1e-4f);
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, NoiseShakesThePoseOnlyWhileBothGainsAreAboveZero) {
    engine::VirtualCamera& camera = Place("Shaky", 3.0f, 10);
    auto& noise = camera.gameObject().AddComponent<engine::CameraNoise>();
    noise.positionAmplitude = {0.5f, 0.5f, 0.5f};
    noise.rotationAmplitude = {2.0f, 2.0f, 2.0f};
    MakeBrain(BlendStyle::Cut, 0.0f);
    const engine::Transform& real = brainObject()->transform();
    // The pose without noise: the camera's own place and no turn. It is checked before the shaking
    // and again after each gain goes back to zero.
    const auto still = [&] {
        EXPECT_FLOAT_EQ(real.position().x, 3.0f);
        EXPECT_FLOAT_EQ(real.position().y, 0.0f);
        EXPECT_TRUE(engine::SameRotation(real.rotation(), engine::IdentityQuat()));
    };
    // The amplitudes are set but the gains are still at their defaults, which must leave the
    // camera at rest.
    Frames(5);
    still();

    noise.amplitudeGain = 1.0f;
    noise.frequencyGain = 2.0f;
    std::vector<Vec3> shaken;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        shaken.push_back(real.position());
        const Vec3 offset = real.position() - Vec3(3.0f, 0.0f, 0.0f);
        // With an amplitude gain of 1 and samples within -1 to 1, each axis stays within 0.5, so
        // the offset is no longer than the amplitude vector, about 0.866.
        EXPECT_LE(glm::length(offset), glm::length(noise.positionAmplitude) + 1e-4f);
    }
    // Ten positions give nine steps between them, and one of those may be too small to count.
    int moves = 0;
    for (std::size_t i = 1; i < shaken.size(); ++i) moves += glm::length(shaken[i] - shaken[i - 1]) > 1e-5f ? 1 : 0;
    EXPECT_GE(moves, 8) << "the camera keeps moving while it shakes";
    // The last frame must be off the resting place, or the return to rest checked next would prove
    // nothing.
    EXPECT_GT(glm::length(shaken.back() - Vec3(3.0f, 0.0f, 0.0f)), 1e-4f);

    noise.frequencyGain = 0.0f;
    Frames(1);
    still();
    noise.frequencyGain = 2.0f;
    noise.amplitudeGain = 0.0f;
    Frames(1);
    still();
}

TEST(CameraNoiseSample, IsTheSameForASeedSmoothAndDifferentForAnotherSeed) {
    int differs = 0;
    // The phases are 0.37 apart, so the samples fall at many different places between whole
    // numbers. Two seeds may agree by chance at some of them, which is why the test asks for more
    // than 40 differences out of 50.
    for (int i = 0; i < 50; ++i) {
        const double phase = i * 0.37;
        EXPECT_FLOAT_EQ(engine::CameraNoise::Sample(7, 2, phase), engine::CameraNoise::Sample(7, 2, phase));
        const float v = engine::CameraNoise::Sample(7, 2, phase);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        differs += engine::CameraNoise::Sample(7, 2, phase) != engine::CameraNoise::Sample(8, 2, phase) ? 1 : 0;
        // Smooth: a tiny step in phase moves the value a little.
        EXPECT_NEAR(engine::CameraNoise::Sample(7, 2, phase + 1e-3), v, 0.01f);
    }
    EXPECT_GT(differs, 40);
}

// A target at the origin followed from (0, 3, -4), five metres away.
class CameraDistanceTest : public CameraBrainTest {
protected:
    void SetUp() override {
        target = &engine.scene().CreateObject("Target");
        camera = &Place("Follower", 0.0f, 10);
        camera->follow = target;
        camera->followOffset = {0.0f, 3.0f, -4.0f};
    }
    engine::GameObject* target = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

TEST_F(CameraDistanceTest, WithoutDistanceComponentsTheFollowOffsetPlacesTheCamera) {
    ExpectBrainVec(camera->DesiredPosition(), {0.0f, 3.0f, -4.0f});
}

// The offset (0, 3, -4) has length 5, so a distance of 10 doubles it to (0, 6, -8). Only the
// length changes, not the direction, and the target's position is added afterwards.
TEST_F(CameraDistanceTest, CloseFollowSetsTheDistanceAlongTheFollowOffset) {
    camera->gameObject().AddComponent<engine::CloseFollow>().cameraDistance = 10.0f;
    ExpectBrainVec(camera->DesiredPosition(), {0.0f, 6.0f, -8.0f});
    target->transform().SetPosition({1.0f, 0.0f, 1.0f});
    ExpectBrainVec(camera->DesiredPosition(), {1.0f, 6.0f, -7.0f});  // it keeps following
}

// The direction comes from the view here, not from the follow offset. The view (0, -3, 8) has
// length of about 8.54, so ten metres back from the target is about (0, 3.51, -9.36).
TEST_F(CameraDistanceTest, FramingSetsTheDistanceBackFromTheTargetAlongTheView) {
    camera->lookAt = target;
    camera->lookOffset = {0.0f, 0.0f, 4.0f};
    camera->gameObject().AddComponent<engine::CameraFraming>().cameraDistance = 10.0f;
    // The view from (0, 3, -4) to the look point (0, 0, 4).
    const Vec3 view = glm::normalize(Vec3(0.0f, -3.0f, 8.0f));
    ExpectBrainVec(camera->DesiredPosition(), -view * 10.0f);
}

// With a yaw of 90 degrees the camera's forward axis is world +x. Two metres back is therefore x =
// -2, while the one metre up is unaffected.
TEST_F(CameraDistanceTest, TheOffsetMovesTheCameraInItsOwnAxes) {
    camera->follow = nullptr;
    camera->gameObject().transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x
    camera->gameObject().AddComponent<engine::CameraOffset>().offset = {0.0f, 1.0f, -2.0f};
    ExpectBrainVec(camera->DesiredPosition(), {-2.0f, 1.0f, 0.0f});
}

TEST_F(CameraDistanceTest, TheBrainTakesTheChangedDistance) {
    auto& close = camera->gameObject().AddComponent<engine::CloseFollow>();
    close.cameraDistance = 5.0f;
    MakeBrain(BlendStyle::Cut, 0.0f);
    Frames(1);
    ExpectBrainVec(brainObject()->transform().position(), {0.0f, 3.0f, -4.0f});
    // Changed after the brain has already taken a pose, so the brain must ask again every frame.
    // 15 is three times the offset's length of 5, which gives (0, 9, -12).
    close.cameraDistance = 15.0f;
    Frames(1);
    ExpectBrainVec(brainObject()->transform().position(), {0.0f, 9.0f, -12.0f});
}

}  // namespace
