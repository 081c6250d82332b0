/*
 * Shows and hides a display element through both its object's active state and its canvas group.
 * Pausing touches only the canvas group: the visibility is noted when the Paused state arrives and
 * put back on resume, for elements that ask for it.
 */
#include "game/ui/HudBase.h"

#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ui/HudVisibility.h"

engine::CanvasGroup& HudBase::HudCanvasGroup() {
    // Found or added on first use, then reused for as long as the reference holds.
    if (!canvasGroup) canvasGroup = &FindOrAddCanvasGroup(gameObject());
    return *canvasGroup;
}

bool HudBase::IsVisible() const {
    // Asking adds nothing: without a group yet, the element shows as it is.
    const engine::CanvasGroup* group = canvasGroup ? canvasGroup.get() : GetComponent<engine::CanvasGroup>();
    return !group || (group->alpha > 0.0f && group->interactable);
}

void HudBase::OpenScreen() {
    gameObject().SetActive(true);
    SetHudVisible(HudCanvasGroup(), true);
}

void HudBase::CloseScreen() {
    gameObject().SetActive(false);
    SetHudVisible(HudCanvasGroup(), false);
}

void HudBase::OnEnable() {
    GameManager::OnGameStateChange += engine::Bind(this, &HudBase::HandleGameStateChange);
    GameManager::OnLevelResume += engine::Bind(this, &HudBase::HandleResume);
}

void HudBase::OnDisable() {
    GameManager::OnGameStateChange -= engine::Bind(this, &HudBase::HandleGameStateChange);
    GameManager::OnLevelResume -= engine::Bind(this, &HudBase::HandleResume);
}

void HudBase::HandleGameStateChange(GameStates state) {
    if (!m_HideOnPause || state != GameStates::Paused) return;
    // Must be read before the next line hides the element, or resume would find false and leave it
    // hidden.
    m_WasVisibleBeforePause = IsVisible();
    SetHudVisible(HudCanvasGroup(), false);
}

void HudBase::HandleResume() {
    if (m_HideOnPause && m_WasVisibleBeforePause) SetHudVisible(HudCanvasGroup(), true);
}
