/*
 * Hands the ui's component types to the engine's type registration in a single call, then runs the
 * ui's automation registration. It keeps no state of its own: the game headers above bring in the
 * definitions of the listed types. What a type exposes is described beside the type itself, as
 * ENGINE_COMPONENT does for WinScreen, so the list here needs nothing but its name.
 */
#include "game/ui/UiModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/ui/DesktopControls.h"
#include "game/ui/FailScreen.h"
#include "game/ui/FloatingText.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HUDPlayerProfile.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudButton.h"
#include "game/ui/HudManager.h"
#include "game/ui/PathSelectionButton.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PhoneControls.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenBaseGameState.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TogVib.h"
#include "game/ui/TogVol.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/TransitioningScreen.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResource.h"
#include "game/ui/WinScreen.h"

void RegisterUiModule() {
    // A new ui component needs its include above as well as its entry here. Base classes such as
    // ScreenBaseGameState are entries of their own, beside the screens derived from them such as
    // WinScreen.
    engine::RegisterTypes<DesktopControls,
                          FailScreen,
                          FloatingText,
                          GameScreen,
                          HomeScreen,
                          HudBase,
                          HudButton,
                          HudManager,
                          HUDBottomMenuSelection,
                          HUDPlayerProfile,
                          PathSelectionButton,
                          PathSelectionScreen,
                          PauseButton,
                          PhoneControls,
                          RewardScreen,
                          ScreenBase,
                          ScreenBaseGameState,
                          ScreenManager,
                          TransitionScreen,
                          TogVib,
                          TogVol,
                          TransitioningScreen,
                          UIButton,
                          UIManager,
                          UIResource,
                          WinScreen>();
    // Part of the same call, so whoever calls RegisterUiModule need not call this one too.
    RegisterUiAutomation();
}
