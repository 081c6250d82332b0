/*
 * Finds display elements by their m_Hud value in m_Screens, skipping references that are gone.
 * Showing and hiding act on every match.
 */
#include "game/ui/HudManager.h"

#include "game/flow/GameManager.h"

void HudManager::ShowHUD(eHud hud) {
    for (const auto& element : m_Screens) {
        if (HudBase* live = element.get(); live && live->m_Hud == hud) live->OpenScreen();
    }
}

void HudManager::HideHUD(eHud hud) {
    for (const auto& element : m_Screens) {
        if (HudBase* live = element.get(); live && live->m_Hud == hud) live->CloseScreen();
    }
}

HudBase* HudManager::GetHUD(eHud hud) const {
    for (const auto& element : m_Screens) {
        // With several matches, the first in list order is returned.
        if (HudBase* live = element.get(); live && live->m_Hud == hud) return live;
    }
    return nullptr;
}

GameStates HudManager::GameState() const {
    GameManager* game = GameManager::Existing();
    // Idle stands in when no GameManager exists.
    return game ? game->GameState() : GameStates::Idle;
}
