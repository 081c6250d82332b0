#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"
#include "game/flow/GameStates.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenBaseGameState.h"
#include "game/ui/ScreenParameters.h"
#include "game/ui/eScreen.h"

struct CanvasScreenGroup {
    engine::Ref<engine::GameObject> Canvas;
    std::vector<engine::Ref<ScreenBase>> Screens;
};
ENGINE_RECORD(CanvasScreenGroup, Canvas, Screens)

struct CanvasScreenGroupGameState {
    engine::Ref<engine::GameObject> Canvas;
    std::vector<engine::Ref<ScreenBaseGameState>> Screens;
};
ENGINE_RECORD(CanvasScreenGroupGameState, Canvas, Screens)

// Opens and closes the screens of both families, grouped by canvas.
class ScreenManager : public Singleton<ScreenManager> {
public:
    std::vector<CanvasScreenGroup> canvasScreenGroups;
    std::vector<CanvasScreenGroupGameState> canvasScreenGroupsGameSate;

    // The overlay opened last (or the first still open after a closing); None when none is.
    eScreen m_CurrentScreen = eScreen::None;
    // The state screen opened last.
    GameStates m_CurrentScreenGameState = GameStates::Idle;

    void ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters = {});
    void HideScreen(eScreen screen, bool closeOtherScreens);
    void HideAllScreens();

    void ShowScreen(GameStates screen, bool closeOtherGameStateScreens, bool closeOtherScreens,
                    const ScreenParameters& parameters = {});
    void HideAllScreensGameState(GameStates nextOpenGameScreen);
    void HideScreen(GameStates screen, bool closeOtherScreens);

    // Whether any screen of that family is open; records the first open one as current.
    bool AnyScreensActiveInGroup(eScreen family);
    bool AnyScreensActiveInGroup(GameStates family);

    // Names of the open screens of each family, in list order.
    std::vector<std::string> OpenScreenNames() const;
    std::vector<std::string> OpenGameStateScreenNames() const;

    template <class F>
    void ForEachScreen(F&& visit) const {
        for (const CanvasScreenGroup& group : canvasScreenGroups) {
            for (const auto& screen : group.Screens) {
                if (ScreenBase* live = screen.get()) visit(*live);
            }
        }
    }
    template <class F>
    void ForEachGameStateScreen(F&& visit) const {
        for (const CanvasScreenGroupGameState& group : canvasScreenGroupsGameSate) {
            for (const auto& screen : group.Screens) {
                if (ScreenBaseGameState* live = screen.get()) visit(*live);
            }
        }
    }
};
ENGINE_COMPONENT(ScreenManager, canvasScreenGroups, canvasScreenGroupsGameSate)
