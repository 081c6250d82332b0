#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameStates.h"
#include "game/ui/eHud.h"
#include "game/ui/eScreen.h"

// A button that opens or closes screens and display elements, with listeners
// that run on the next click only.
class HudButton : public engine::Component {
public:
    enum class ButtonType { showHud = 0, hideHud = 1, showScreen = 2, hideScreen = 3, hideAllScreen = 4, custom = 5 };
    using Action = engine::Delegate<void()>;

    engine::Event<> OnButtonClickedEvent;

    ButtonType m_ButtonType = ButtonType::custom;
    bool m_HideOnPause = false;
    eScreen m_ScreenToShow = eScreen::None;
    eScreen m_ScreenToHide = eScreen::None;
    eHud m_HudToShow = eHud::Settings;
    eHud m_HudToHide = eHud::Settings;
    bool useCustomButton = false;  // the button widget is set by hand instead of taken from this object
    engine::Ref<engine::Button> m_Button;
    bool m_WasVisibleBeforePause = false;

    // On the widget's own click; nothing without a widget.
    void AddListener(Action action);
    void RemoveListener(const Action& action);
    void AddOneTimeListener(Action action);
    void ClearAllOneTimeListeners();

    virtual void ButtonClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

private:
    void HandleGameStateChange(GameStates state);
    void HandleResume();

    std::vector<Action> oneTimeListeners;
};
ENGINE_ENUM(HudButton::ButtonType, showHud, hideHud, showScreen, hideScreen, hideAllScreen, custom)
ENGINE_COMPONENT(HudButton, m_ButtonType, m_HideOnPause, m_ScreenToShow, m_ScreenToHide, m_HudToShow, m_HudToHide,
                 useCustomButton, m_Button)
