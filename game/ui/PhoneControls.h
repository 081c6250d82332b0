#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// What the phone asks of the game. Leaving for the background (the home
// button, a call) pauses a run being played through the HUD's pause button,
// as the player's own tap would: the app comes back paused and the next tap
// resumes. The back button pauses a run being played, resumes a pause the
// pause button holds, and on the home screen leaves the app. A pause held by
// anything else (a screen, a chest) is left alone; no open screen takes the
// back button, since none of them can be closed by the player.
class PhoneControls : public engine::Component {
public:
    // The name the platform gives the back button.
    static constexpr std::string_view kBackKey = "AC Back";

    void Back();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleEnterBackground();
};
ENGINE_COMPONENT(PhoneControls)
