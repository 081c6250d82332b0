/*
 * Drives InputManager through an engine with injected pointer input and checks its drag values
 * frame by frame. InputRig holds the engine and the component, and each Step injects one pointer
 * state before running one frame, so the sequence of Step calls is the gesture.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"
#include "game/flow/InputManager.h"
#include "tests/support/VectorExpect.h"

namespace {

struct InputRig {
    engine::Engine engine;
    InputManager* input = &engine.scene().CreateObject("InputManager").AddComponent<InputManager>();

    void Step(engine::Vec2 pointer, bool down) {
        engine::Input::InjectPointer(pointer, down);
        engine.Step();
    }
};

TEST(InputManager, APressHeldStillKeepsNoDeltaAndNineTenthsOfTheOffset) {
    InputRig rig;
    rig.Step({100, 200}, true);
    rig.Step({130, 240}, true);  // moved by (30, 40)
    testsupport::ExpectNear(rig.input->m_DeltaDrag, engine::Vec3(30, 40, 0), 1e-4f);
    // Still frames do not wear m_Drag down: it stays at 0.9 of the offset, 27 of 30, where a fade
    // on each of the five frames would leave under 18.
    for (int frame = 0; frame < 5; ++frame) rig.Step({130, 240}, true);
    testsupport::ExpectNear(rig.input->m_DeltaDrag, engine::Vec3(0.0f), 1e-4f);
    testsupport::ExpectNear(rig.input->m_Drag, engine::Vec3(27, 36, 0), 1e-3f);
    EXPECT_TRUE(rig.input->IsInputDown());
    testsupport::ExpectNear(rig.input->TouchPosition(), engine::Vec3(130, 240, 0), 1e-4f);
}

TEST(InputManager, SensitivityScalesTheDragsAndTheRatioUsesTheScreenWidth) {
    InputRig rig;
    rig.input->m_Sensitivity = 2.0f;
    rig.Step({0, 0}, true);
    // The ratio leaves sensitivity out: the scaled 144 would give 0.25 instead of 0.125.
    rig.Step({72, 0}, true);
    testsupport::ExpectNear(rig.input->DeltaDrag(), engine::Vec3(144, 0, 0), 1e-3f);
    // The headless screen is 720 pixels wide: 72 / 720 / 0.8.
    testsupport::ExpectNear(rig.input->RatioDrag(), engine::Vec3(0.125f, 0, 0), 1e-5f);
    // Damped drag gathers delta x sensitivity, then decays by 0.9 each frame.
    testsupport::ExpectNear(rig.input->m_DampedDrag, engine::Vec3(144 * 0.9f, 0, 0), 1e-3f);
}

TEST(InputManager, ReleasingClearsTheDeltaAndTheDragsFadeOut) {
    InputRig rig;
    rig.Step({0, 0}, true);
    rig.Step({50, 0}, true);
    rig.Step({50, 0}, false);
    testsupport::ExpectNear(rig.input->m_DeltaDrag, engine::Vec3(0.0f), 1e-5f);
    // Has to be above zero, or the strict comparison below fails. A fade of 0.9 a frame leaves
    // about 0.042 after 30 frames, under the limit of 0.05.
    const float afterRelease = rig.input->m_Drag.x;
    for (int frame = 0; frame < 30; ++frame) rig.Step({50, 0}, false);
    EXPECT_LT(rig.input->m_Drag.x, afterRelease * 0.05f);
    EXPECT_LT(rig.input->m_DampedDrag.x, 3.0f);
    EXPECT_FALSE(rig.input->IsInputDown());
}

}  // namespace
