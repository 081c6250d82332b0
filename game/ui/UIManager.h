#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"
#include "game/flow/GameStates.h"
#include "game/ui/ScreenParameters.h"
#include "game/ui/eHud.h"
#include "game/ui/eScreen.h"

// Keeps the state screens in step with the game state and passes requests
// from the game on to the screens and the display elements.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::UIManager;

    void ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters = {});
    void HideScreen(eScreen screen, bool closeOtherScreens);
    void HideAllScreen();
    void ShowHUD(eHud hud);
    void HideHUD(eHud hud);

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;

private:
    void HandleGameStateChange(GameStates state);
};
ENGINE_COMPONENT(UIManager)
