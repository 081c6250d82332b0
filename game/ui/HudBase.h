#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameStates.h"
#include "game/ui/eHud.h"

// One always-present display element, shown and hidden by name; optionally
// hidden while the game is paused.
class HudBase : public engine::Component {
public:
    eHud m_Hud = eHud::Settings;
    bool m_HideOnPause = false;
    bool m_WasVisibleBeforePause = false;

    virtual void OpenScreen();
    virtual void CloseScreen();

    engine::CanvasGroup& HudCanvasGroup();
    bool IsVisible() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGameStateChange(GameStates state);
    void HandleResume();

    engine::Ref<engine::CanvasGroup> canvasGroup;
};
ENGINE_COMPONENT(HudBase, m_Hud, m_HideOnPause)
