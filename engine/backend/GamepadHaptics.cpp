/*
 * Opens one rumble-capable controller at construction, keeps it until destruction and turns
 * pattern names into timed motor strengths on it. The choice is made once; with no such
 * controller, Output does nothing.
 */
#include "engine/backend/GamepadHaptics.h"

#include <SDL2/SDL.h>
#include <map>

namespace engine {

GamepadHaptics::GamepadHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            controller_ = controller;
            return;
        }
        // A controller without rumble is given back before the next one is tried.
        if (controller) SDL_GameControllerClose(controller);
    }
}

GamepadHaptics::~GamepadHaptics() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void GamepadHaptics::Output(const std::string& pattern, bool allowGamepadRumble) {
    if (!controller_ || !allowGamepadRumble) return;
    // Strength (low and high motors, 0..65535) and length in milliseconds of each pattern.
    struct Rumble {
        Uint16 low, high;
        Uint32 ms;
    };
    static const std::map<std::string, Rumble, std::less<>> patterns = {
        {"Selection", {0, 12000, 20}},      {"Success", {8000, 30000, 120}},      {"Warning", {20000, 20000, 180}},
        {"LightImpact", {6000, 16000, 40}}, {"MediumImpact", {16000, 28000, 60}}, {"HeavyImpact", {40000, 45000, 90}},
    };
    const auto found = patterns.find(pattern);
    // A name outside the table is ignored. "Success" runs the low motor at 8000 and the high one
    // at 30000 for 120 ms, and a new rumble replaces one still running.
    if (found == patterns.end()) return;
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), found->second.low, found->second.high,
                             found->second.ms);
}

}  // namespace engine
