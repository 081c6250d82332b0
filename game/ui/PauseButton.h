#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameStates.h"

// The HUD's pause button: a click pauses the run, the next one resumes it.
// It resumes only a pause it made itself, so it never ends a pause that an
// open screen or a chest holds; its icon shows what the next click does.
class PauseButton : public engine::Component {
public:
    // Set by the content files; without a button, the one on this object.
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UiImage> m_Icon;
    engine::Sprite m_PauseSprite;
    engine::Sprite m_ResumeSprite;

    void Toggle();
    bool HoldsThePause() const { return holdsPause_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGameStateChange(GameStates state);
    void UpdateIcon();

    bool holdsPause_ = false;
};
ENGINE_COMPONENT(PauseButton, m_Button, m_Icon, m_PauseSprite, m_ResumeSprite)
