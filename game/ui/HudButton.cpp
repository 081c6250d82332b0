/*
 * Turns a click on the button widget into a screen or display action, then the click event, then
 * the one-time listeners. The widget is bound only while the component is enabled, and a pause can
 * hide the button until resume.
 */
#include "game/ui/HudButton.h"

#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ui/HudVisibility.h"
#include "game/ui/UIManager.h"

void HudButton::OnEnable() {
    if (!useCustomButton) {
        // When this object has no button widget, whatever m_Button already held stays in use.
        if (auto* own = GetComponent<engine::Button>()) m_Button = own;
    }
    m_CanvasGroup = &FindOrAddCanvasGroup(gameObject());
    // A pointer to a virtual method dispatches at the call, so an override such as the bottom menu
    // tab's receives the click.
    if (engine::Button* button = m_Button.get()) button->onClick += engine::Bind(this, &HudButton::ButtonClicked);
    GameManager::OnGameStateChange += engine::Bind(this, &HudButton::HandleGameStateChange);
    GameManager::OnLevelResume += engine::Bind(this, &HudButton::HandleResume);
}

void HudButton::OnDisable() {
    if (engine::Button* button = m_Button.get()) button->onClick -= engine::Bind(this, &HudButton::ButtonClicked);
    // One-time listeners still waiting are dropped here, while those added through AddListener
    // stay on the widget.
    ClearAllOneTimeListeners();
    GameManager::OnGameStateChange -= engine::Bind(this, &HudButton::HandleGameStateChange);
    GameManager::OnLevelResume -= engine::Bind(this, &HudButton::HandleResume);
}

void HudButton::AddListener(Action action) {
    if (engine::Button* button = m_Button.get()) button->onClick += std::move(action);
}

void HudButton::RemoveListener(const Action& action) {
    if (engine::Button* button = m_Button.get()) button->onClick -= action;
}

void HudButton::AddOneTimeListener(Action action) {
    if (action) oneTimeListeners.push_back(std::move(action));
}

void HudButton::ClearAllOneTimeListeners() { oneTimeListeners.clear(); }

void HudButton::ButtonClicked() {
    if (UIManager* ui = UIManager::Instance()) {
        switch (m_ButtonType) {
            case ButtonType::showHud: ui->ShowHUD(m_HudToShow); break;
            case ButtonType::hideHud: ui->HideHUD(m_HudToHide); break;
            case ButtonType::showScreen: ui->ShowScreen(m_ScreenToShow, false); break;
            case ButtonType::hideScreen: ui->HideScreen(m_ScreenToHide, false); break;
            case ButtonType::hideAllScreen: ui->HideAllScreen(); break;
            case ButtonType::custom: break;
        }
    }
    // Raised even when there is no UIManager or the type is custom. It comes before the waiting
    // list is taken, so a one-time listener added by a handler of this event still runs in this
    // same click.
    OnButtonClickedEvent.Raise();
    // Listeners added while these run wait for the next click.
    const std::vector<Action> due = std::exchange(oneTimeListeners, {});
    // Walks a local list, so a listener may add or clear one-time listeners without disturbing the
    // loop.
    for (const Action& listener : due) {
        if (listener.IsCallable()) listener();
    }
}

void HudButton::HandleGameStateChange(GameStates state) {
    if (!m_HideOnPause || state != GameStates::Paused) return;
    engine::CanvasGroup* group = m_CanvasGroup.get();
    if (!group) return;
    // Taken before hiding, so that resume shows only a button that was showing.
    m_WasVisibleBeforePause = group->alpha > 0.0f;
    SetHudVisible(*group, false);
}

void HudButton::HandleResume() {
    engine::CanvasGroup* group = m_CanvasGroup.get();
    if (m_HideOnPause && m_WasVisibleBeforePause && group) SetHudVisible(*group, true);
}
