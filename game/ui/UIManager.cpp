/*
 * Shows the screen of a new game state, except for Paused, and forwards show and hide requests to
 * the screen and HUD managers. A request is dropped silently when the manager it needs has no
 * instance. The state subscription lasts from awake to destruction.
 */
#include "game/ui/UIManager.h"

#include "game/flow/GameManager.h"
#include "game/ui/HudManager.h"
#include "game/ui/ScreenManager.h"

void UIManager::OnAwakeEvent() {
    GameManager::OnGameStateChange += engine::Bind(this, &UIManager::HandleGameStateChange);
    // The game manager may not have registered its instance yet, so look for it in the scene.
    GameManager* game = GameManager::IsInstanceNull() ? engine::FindFirst<GameManager>() : GameManager::Instance();
    // A state set before this subscription raised no call here, so apply it by hand; without a
    // game, Idle stands in.
    HandleGameStateChange(game ? game->GameState() : GameStates::Idle);
}

void UIManager::OnDestroy() {
    Singleton::OnDestroy();
    GameManager::OnGameStateChange -= engine::Bind(this, &UIManager::HandleGameStateChange);
}

void UIManager::HandleGameStateChange(GameStates state) {
    // A pause leaves the state screens as they were.
    if (state == GameStates::Paused) return;
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowScreen(state, true, false);
}

void UIManager::ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters) {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowScreen(screen, closeOtherScreens, parameters);
}

void UIManager::HideScreen(eScreen screen, bool closeOtherScreens) {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->HideScreen(screen, closeOtherScreens);
}

void UIManager::HideAllScreen() {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->HideAllScreens();
}

void UIManager::ShowHUD(eHud hud) {
    if (HudManager* hudManager = HudManager::Instance()) hudManager->ShowHUD(hud);
}

void UIManager::HideHUD(eHud hud) {
    if (HudManager* hudManager = HudManager::Instance()) hudManager->HideHUD(hud);
}
