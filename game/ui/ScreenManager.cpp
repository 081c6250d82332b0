/*
 * Looks screens up by key in the canvas groups and drives their OpenScreen and CloseScreen. The
 * two families have separate lists and separate current-screen fields. Screens write those fields
 * too, on opening directly and on deactivating through AnyScreensActiveInGroup, so their values
 * can change in the middle of a loop here.
 */
#include "game/ui/ScreenManager.h"

void ScreenManager::ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters) {
    ForEachScreen([&](ScreenBase& candidate) {
        // The others are closed only after a match is found, so asking for a screen that is not
        // registered leaves the open ones alone.
        if (candidate.m_Screen != screen) return;
        if (closeOtherScreens) HideAllScreens();
        // An overlay that is already current is not opened again. After HideAllScreens the current
        // one is None, so with closeOtherScreens even a showing overlay is closed and opened anew.
        if (screen != m_CurrentScreen) candidate.OpenScreen(parameters);
    });
}

void ScreenManager::HideScreen(eScreen screen, bool closeOtherScreens) {
    if (closeOtherScreens) {
        HideAllScreens();
        return;
    }
    ForEachScreen([&](ScreenBase& candidate) {
        if (candidate.m_Screen == screen) candidate.CloseScreen();
    });
}

void ScreenManager::HideAllScreens() {
    ForEachScreen([](ScreenBase& screen) { screen.CloseScreen(); });
    // Set after the loop because a screen closing at once may find another still fading out and
    // record that one as current.
    m_CurrentScreen = eScreen::None;
}

void ScreenManager::ShowScreen(GameStates screen, bool closeOtherGameStateScreens, bool closeOtherScreens,
                               const ScreenParameters& parameters) {
    ForEachGameStateScreen([&](ScreenBaseGameState& candidate) {
        if (candidate.m_Screen != screen) return;
        // The requested state's own screen is spared, so it is not closed just before being
        // opened.
        if (closeOtherGameStateScreens) HideAllScreensGameState(screen);
        if (closeOtherScreens) HideAllScreens();
        candidate.OpenScreen(parameters);
    });
}

void ScreenManager::HideAllScreensGameState(GameStates nextOpenGameScreen) {
    ForEachGameStateScreen([&](ScreenBaseGameState& screen) {
        if (screen.m_Screen != nextOpenGameScreen) screen.CloseScreen();
    });
}

void ScreenManager::HideScreen(GameStates screen, bool closeOtherScreens) {
    if (closeOtherScreens) HideAllScreens();
    ForEachGameStateScreen([&](ScreenBaseGameState& candidate) {
        if (candidate.m_Screen == screen) candidate.CloseScreen();
    });
}

// The argument only selects the family's overload; its value is not used.
bool ScreenManager::AnyScreensActiveInGroup(eScreen) {
    const ScreenBase* first = nullptr;
    ForEachScreen([&](ScreenBase& screen) {
        if (!first && screen.IsOpen()) first = &screen;
    });
    m_CurrentScreen = first ? first->m_Screen : eScreen::None;
    return first != nullptr;
}

bool ScreenManager::AnyScreensActiveInGroup(GameStates) {
    const ScreenBaseGameState* first = nullptr;
    ForEachGameStateScreen([&](ScreenBaseGameState& screen) {
        if (!first && screen.IsOpen()) first = &screen;
    });
    // With none open the last state is kept, whereas the overlay version falls back to None.
    if (first) m_CurrentScreenGameState = first->m_Screen;
    return first != nullptr;
}

std::vector<std::string> ScreenManager::OpenScreenNames() const {
    std::vector<std::string> names;
    ForEachScreen([&](ScreenBase& screen) {
        // A screen still fading out is listed as well, since its object stays active until the
        // fade completes.
        if (screen.IsOpen()) names.push_back(screen.gameObject().name());
    });
    return names;
}

std::vector<std::string> ScreenManager::OpenGameStateScreenNames() const {
    std::vector<std::string> names;
    ForEachGameStateScreen([&](ScreenBaseGameState& screen) {
        if (screen.IsOpen()) names.push_back(screen.gameObject().name());
    });
    return names;
}
