#include "game/ui/UiModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FlowButton.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/HUDPlayerProfile.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudButton.h"
#include "game/ui/HudManager.h"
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

void RegisterUiModule() {
    engine::RegisterTypes<FloatingText,
                          FlowButton,
                          GameScreen,
                          HudBase,
                          HudButton,
                          HudManager,
                          HUDBottomMenuSelection,
                          HUDPlayerProfile,
                          ScreenBase,
                          ScreenBaseGameState,
                          ScreenManager,
                          TransitionScreen,
                          TogVib,
                          TogVol,
                          TransitioningScreen,
                          UIButton,
                          UIManager,
                          UIResource>();
    RegisterUiAutomation();
}
