#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenBaseGameState.h"

// The screen of a failed level: opening it wipes the saved progress, and its
// retry button reloads the game.
class FailScreen : public ScreenBaseGameState {
public:
    engine::Ref<engine::Button> m_RetryButton;

    void OpenScreen(const ScreenParameters& parameters) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleRetryClicked();
};
ENGINE_COMPONENT(FailScreen, m_RetryButton)
