/*
 * Checks particle, trail, billboard and line effects by stepping an engine at 1/60 s a frame and
 * then reading the living particles, the trail points or the collected render list. Particles come
 * either from a rate while playing or from a direct burst, and both feed the same capped list, in
 * which age decides what is removed. The drawing test collects without running a frame and shows
 * that the effect components end up in one shared batch of quads.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"

namespace {

TEST(ParticleSystem, EmitsAtItsRateWhilePlayingAndBurstsOnDemand) {
    engine::Engine engine;  // 1/60 s frames
    auto& smoke = engine.scene().CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
    smoke.rate = 30.0f;
    // Longer than the whole test, so no particle dies and the counts show emission alone.
    smoke.lifetime = 10.0f;
    engine.RunFrames(30);
    EXPECT_TRUE(smoke.particles().empty()) << "nothing before Play";
    smoke.Play();
    engine.RunFrames(60);
    // 60 frames are one second, which at 30 a second makes 30. One more or less is allowed for
    // where the emission falls between frames.
    EXPECT_NEAR(double(smoke.particles().size()), 30.0, 1.0);
    smoke.Stop();
    EXPECT_FALSE(smoke.isPlaying());
    engine.RunFrames(30);
    EXPECT_NEAR(double(smoke.particles().size()), 30.0, 1.0) << "stopping emits no more but keeps the living";
    // A burst works while stopped, but the list is filled only up to its limit and the rest of the
    // 1000 is dropped.
    smoke.Emit(1000);
    EXPECT_EQ(smoke.particles().size(), std::size_t(smoke.maxParticles));
}

TEST(ParticleSystem, ParticlesRiseWithinTheConeFallWithGravityAndDie) {
    engine::Engine engine;
    auto& sparks = engine.scene().CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.spreadAngle = 20.0f;
    sparks.speed = 2.0f;
    sparks.gravity = 0.0f;
    sparks.lifetime = 0.5f;
    sparks.Emit(50);
    // 0.2 s of a 0.5 s life: all 50 must still be there, and without gravity their velocities are
    // still those they were emitted with.
    engine.RunFrames(12);
    ASSERT_EQ(sparks.particles().size(), 50u);
    for (const auto& p : sparks.particles()) {
        const engine::Vec3 direction = glm::normalize(p.velocity);
        // A larger cosine means a smaller angle from straight up, so this keeps each particle
        // within 20 degrees, with half a degree of slack.
        EXPECT_GT(direction.y, std::cos(glm::radians(20.5f)));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    // Colour and size are functions of a particle's age: the end colour is reached exactly at the
    // lifetime, and half way the size is the mean of both ends.
    EXPECT_EQ(sparks.ColorAt(sparks.lifetime), sparks.endColor);
    EXPECT_FLOAT_EQ(sparks.SizeAt(sparks.lifetime / 2), (sparks.startSize + sparks.endSize) / 2);
    // 12 + 20 = 32 frames are about 0.53 s, just past the lifetime.
    engine.RunFrames(20);
    EXPECT_TRUE(sparks.particles().empty());

    sparks.gravity = 9.8f;
    sparks.lifetime = 5.0f;
    sparks.Emit(1);
    // One second of gravity takes 9.8 off an upward speed of at most 2, so the particle must be
    // falling by then.
    engine.RunFrames(60);
    EXPECT_LT(sparks.particles().front().velocity.y, 0.0f);
}

TEST(ParticleSystem, EffectsAreDrawnAsCameraFacingQuads) {
    engine::Engine engine;
    auto& camera = engine.scene().CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    auto& effects = engine.scene().CreateObject("Effects");
    effects.AddComponent<engine::ParticleSystem>().Emit(5);
    effects.AddComponent<engine::Billboard>();
    auto& line = effects.AddComponent<engine::LineRenderer>();
    // Four points make three segments, and each segment becomes one quad.
    line.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 1.0f);
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.transparent[0].instances.size(), 5u + 1u + 3u);
    EXPECT_EQ(list.drawCalls(), 1u);
    // The billboard's quad lies across the view: its normal runs along the camera's axis.
    const engine::Mat4& quad = list.transparent[0].instances[5].model;
    // Instance 5 follows the five particles, so it is the billboard. The third column of a glm
    // matrix is the local z axis in world space, here the normal of the quad.
    EXPECT_NEAR(glm::dot(glm::normalize(engine::Vec3(quad[2])), camera.transform().forward()), 1.0f, 1e-5f);
}

TEST(TrailRenderer, LeavesPointsBehindThatFadeAway) {
    engine::Engine engine;
    auto& runner = engine.scene().CreateObject("Runner");
    auto& trail = runner.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 20; ++i) {
        runner.transform().SetPosition({0, 0, float(i)});
        engine.Step();
    }
    // 20 frames last a third of a second, so no point has expired yet.
    ASSERT_EQ(trail.trail().size(), 20u) << "a point a frame, all younger than half a second";
    // New points go to the back: the last position set was z = 19.
    EXPECT_FLOAT_EQ(trail.trail().back().position.z, 19.0f);
    EXPECT_GT(trail.Freshness(trail.trail().back()), trail.Freshness(trail.trail().front()));
    // A full second outlasts the trail time twice over, so the old points go, and standing still
    // must not pile up new ones.
    for (int i = 0; i < 60; ++i) engine.Step();
    EXPECT_EQ(trail.trail().size(), 1u) << "standing still leaves only where it stands";
}

}  // namespace
