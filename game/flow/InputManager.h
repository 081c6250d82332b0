#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

// Turns the primary touch (or the mouse) into drag vectors, in screen pixels.
class InputManager : public Singleton<InputManager> {
public:
    float m_Sensitivity = 1.0f;

    engine::Vec3 Drag() const { return m_Drag * m_Sensitivity; }
    engine::Vec3 DampedDrag() const { return m_DampedDrag * m_Sensitivity; }
    engine::Vec3 DeltaDrag() const { return m_DeltaDrag * m_Sensitivity; }
    // The frame's movement as a share of 80% of the screen width.
    engine::Vec3 RatioDrag() const;
    bool IsInputDown() const;
    engine::Vec3 TouchPosition() const;

    engine::Vec3 m_Drag{0.0f};
    engine::Vec3 m_DampedDrag{0.0f};
    engine::Vec3 m_DeltaDrag{0.0f};
    engine::Vec3 m_LastInputPosition{0.0f};
    engine::Vec3 m_InputDownPosition{0.0f};

protected:
    void Update() override;
};
ENGINE_COMPONENT(InputManager, m_Sensitivity)
