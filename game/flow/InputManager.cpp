/*
 * Samples the pointer once per Update and keeps the drag state that the const getters read between
 * updates. A press sets the reference points, holding measures against them, and after release the
 * remembered drags fade.
 */
#include "game/flow/InputManager.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"

namespace {

engine::Vec3 PointerPosition() {
    const engine::Vec2 position = engine::Input::Pointer().position;
    return {position.x, position.y, 0.0f};
}

}  // namespace

// Gives zero without an engine or a screen width, which also keeps the division below away from
// zero. On a screen 1000 pixels wide, a move of 80 pixels gives 80 / 1000 / 0.8 = 0.1.
engine::Vec3 InputManager::RatioDrag() const {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const float width = engine ? engine->platform().ScreenSize().x : 0.0f;
    if (width <= 0.0f) return engine::Vec3{0.0f};
    return m_DeltaDrag / width / 0.8f;
}

bool InputManager::IsInputDown() const { return engine::Input::Pointer().down; }

engine::Vec3 InputManager::TouchPosition() const { return PointerPosition(); }

void InputManager::Update() {
    const engine::PointerState pointer = engine::Input::Pointer();
    const engine::Vec3 position = PointerPosition();
    // Both points start at the press itself, so the first frame measures no jump from where the
    // last touch ended.
    if (pointer.pressed) {
        m_InputDownPosition = position;
        m_LastInputPosition = position;
    }
    if (pointer.down) {
        m_Drag = position - m_InputDownPosition;
        m_DeltaDrag = position - m_LastInputPosition;
        m_DampedDrag += m_DeltaDrag * m_Sensitivity;
        m_LastInputPosition = position;
    }
    if (pointer.released) m_DeltaDrag = engine::Vec3{0.0f};
    // Runs while the pointer is held too: 100 pixels from the press point read as 90. After
    // release nothing sets m_Drag again, so it shrinks by a tenth per update.
    m_Drag *= 0.9f;
    m_DampedDrag *= 0.9f;
}
