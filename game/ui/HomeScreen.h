#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenBaseGameState.h"

// The screen before a run: its play button takes the game to path selection.
class HomeScreen : public ScreenBaseGameState {
public:
    engine::Ref<engine::Button> _playButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePlayClicked();
};
ENGINE_COMPONENT(HomeScreen, _playButton)
