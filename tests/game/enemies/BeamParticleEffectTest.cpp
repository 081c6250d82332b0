/*
 * Steps a warning sphere frame by frame, watches its alpha swing between fixed bounds ever faster,
 * and checks that it stops after its duration and goes after its delay.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "game/enemies/BeamParticleEffect.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

class WarningSphereRun : public HazardRig {};

TEST_F(WarningSphereRun, PulsesBetweenItsAlphasFasterTowardTheEndThenGoes) {
    engine::GameObject* made = engine::Instantiate(beam, engine::Vec3(0.0f), engine::IdentityQuat());
    BeamParticleEffect& sphere = *made->GetComponent<BeamParticleEffect>();
    sphere.duration = 4.0f;
    sphere.explosionDelay = 0.5f;
    engine::MaterialInstance& material = made->GetComponent<engine::MeshRenderer>()->materials().front();
    engine_->Step();
    // Swings of the alpha in the first and the last second.
    int earlyTurns = 0, lateTurns = 0;
    float previous = sphere.alpha(), slope = 0.0f;
    for (int frame = 1; frame < 4 * 60; ++frame) {
        engine_->Step();
        const float a = sphere.alpha();
        EXPECT_GE(a, 0.2f - 1e-5f);
        EXPECT_LE(a, 0.35f + 1e-5f);
        EXPECT_FLOAT_EQ(material.GetColor("_BaseColor").a, a);
        const float d = a - previous;
        // A negative product means the alpha changed direction, so each hit is one turning point.
        if (d * slope < 0.0f) {
            if (frame < 60) ++earlyTurns;
            else if (frame >= 180) ++lateTurns;
        }
        // A frame without change keeps the last real direction; storing 0 would hide the next
        // turn.
        if (d != 0.0f) slope = d;
        previous = a;
    }
    EXPECT_GT(lateTurns, earlyTurns) << "faster toward the end";
    // Now about 4.2 s in: past the duration of 4, but short of the 4.5 s at which it goes.
    Wait(0.2f);
    EXPECT_FALSE(sphere.flickering());
    EXPECT_EQ(Count("Beam"), 1) << "waits its explosion delay";
    Wait(0.5f);
    EXPECT_EQ(Count("Beam"), 0);
}

}  // namespace
