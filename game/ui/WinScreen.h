#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenBaseGameState.h"

// The screen of a completed level: its button moves on to the next level.
class WinScreen : public ScreenBaseGameState {
public:
    engine::Ref<engine::Button> m_NextLevel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNextLevelClicked();
};
ENGINE_COMPONENT(WinScreen, m_NextLevel)
