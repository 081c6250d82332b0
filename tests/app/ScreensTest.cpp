// The game's screens seen through the automation driver.
#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

using Json = nlohmann::ordered_json;  // the same as engine::Json, which a neighbouring test file names

using Screens = Executable;

// Each window size gets a run of its own. The buttons are named by their path in the screen tree,
// not by position, so one script serves all four sizes.
TEST_F(Screens, TheIdleScreenIsOpenFirstAndItsPlayButtonStartsTheRunOnAnyWindowSize) {
    for (const char* size : {"720x1280", "1080x1920", "1280x720", "480x1040"}) {
        SCOPED_TRACE(size);
        // The adjacent literals join into one text with a command on each line. Their order
        // matters: the expectations before the tap describe the untouched first screen, and the
        // two frames after it let the tap take effect before the state is read.
        const Result r = Play(R"({"expect": {"gameState": "Idle", "ui/screens": ["Idle Screen"], "ui/overlays": []}})"
                              "\n"
                              R"({"expect": {"ui/hud": ["Settings", "PlayerProfile", "Resources"]}})"
                              "\n"
                              R"({"tap": "Screens Canvas/Idle Screen/Play"})"
                              "\n"
                              R"({"frames": 2})"
                              "\n"
                              R"({"expect": {"gameState": "PathSelection", "ui/screens": ["Path Selection Screen"]}})"
                              "\n",
                              std::string("--window ") + size);
        // An expectation that does not hold ends the run with another exit code, so this one check
        // covers the whole script.
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// Every screen's buttons, tapped as a finger would at each window size: each
// tap must reach its button and do what the button says.
TEST_F(Screens, EveryScreensButtonsTakeTapsOnEveryWindowSize) {
    // One walk through the screens. Both switches go off and on again, so the check during the
    // pause finds them true. The path is tapped only once the level has stopped moving.
    // LevelFailed and LevelCompleted are called directly, which opens the two end screens without
    // playing a fight; Retry must then stay on Level1 and Next must lead to Level2.
    const std::string taps =
        R"({"tap": "Screens Canvas/Idle Screen/Switches/Sound"})" "\n"
        R"({"tap": "Screens Canvas/Idle Screen/Switches/Vibration"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"expect": {"ui/switches": {"sound": false, "haptics": false}}})" "\n"
        R"({"tap": "Screens Canvas/Idle Screen/Switches/Sound"})" "\n"
        R"({"tap": "Screens Canvas/Idle Screen/Switches/Vibration"})" "\n"
        R"({"tap": "Screens Canvas/Idle Screen/Tabs/Map"})" "\n"
        R"({"tap": "HUD Canvas/Settings/Pause"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"expect": {"gameState": "Paused", "ui/switches": {"sound": true, "haptics": true}}})" "\n"
        R"({"tap": "HUD Canvas/Settings/Pause"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"tap": "Screens Canvas/Idle Screen/Play"})" "\n"
        R"({"until": {"gameState": "PathSelection", "level/isMoving": false}, "within": 10})" "\n"
        R"({"tap": "Screens Canvas/Path Selection Screen/Paths/Centre"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"tap": "Screens Canvas/Path Selection Screen/Go"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"expect": {"gameState": "Transitioning"}})" "\n"
        R"({"call": "GameManager.LevelFailed"})" "\n"
        R"({"wait": 1})" "\n"
        R"({"tap": "Screens Canvas/Game Over Screen/Card/Retry"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"expect": {"gameState": "Idle", "level/levelType": "Level1"}})" "\n"
        R"({"call": "GameManager.LevelCompleted"})" "\n"
        R"({"wait": 1})" "\n"
        R"({"tap": "Screens Canvas/Game Complete Screen/Card/Next"})" "\n"
        R"({"frames": 2})" "\n"
        R"({"expect": {"gameState": "Idle", "level/levelType": "Level2"}})" "\n";
    for (const char* size : {"720x1280", "1080x1920", "1280x720", "480x1040"}) {
        SCOPED_TRACE(size);
        // The script ends on Level2 but expects Level1 on its way, so each size starts without the
        // data of the one before.
        std::filesystem::remove_all(Data());
        const Result r = Play(taps, std::string("--window ") + size);
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// A press counts as a tap only when it is let go over the button. The first press is released in
// the middle of the screen and leaves the game Idle. The second is released at 0.52 instead of
// 0.5, still over the button, so a small slide does not cancel it. A pointer command without
// "down" is a press.
TEST_F(Screens, APointerPressAndReleaseOverPlayStartsTheRunAndOneLetGoElsewhereDoesNot) {
    // The play button sits at the bottom centre, about 87% down the screen.
    const Result r = Play(R"({"pointer": [0.5, 0.87]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"pointer": [0.5, 0.5], "down": false})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"gameState": "Idle"}})"
                          "\n"
                          R"({"pointer": [0.5, 0.87], "down": true})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"pointer": [0.52, 0.87], "down": false})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"gameState": "PathSelection"}})"
                          "\n",
                          "--window 1080x1920");
    EXPECT_EQ(r.code, 0) << r.err;

    // Neither line is valid, and the messages for both are expected from one run, so reading does
    // not stop at the first mistake.
    const Result bad = Play(R"({"pointer": [1.5, 0.5]})"
                            "\n"
                            R"({"pointer": [0.5, 0.5], "down": "yes"})"
                            "\n");
    // A script that cannot be read gives 2, while a step that fails during play gives 1, as in the
    // tests below.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("play.jsonl:1: pointer: expects a list of two numbers [x, y] from 0 to 1"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("play.jsonl:2: pointer: takes \"down\" as true or false, got a text"), std::string::npos)
        << bad.err;
}

TEST_F(Screens, TappingAButtonUnderAnOpenOverlayFailsClearly) {
    const Result r = Play(R"({"call": "UIManager.ShowScreen", "args": ["PerkSelectionScreen"]})"
                          "\n"
                          R"({"expect": {"gameState": "Paused", "ui/overlays": ["Perk Selection Screen"]}})"
                          "\n"
                          R"({"tap": "Screens Canvas/Idle Screen/Play"})"
                          "\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("play.jsonl:3: 'Screens Canvas/Idle Screen/Play' cannot be pressed now"), std::string::npos)
        << r.err;
}

// Opening the choice pauses the game, and tapping a card closes it and brings Idle back. The paths
// count differently: "cards/2" in the state starts from zero and is the card named "Card 3", while
// the tap names "Card 2", the middle one.
TEST_F(Screens, ThePerkChoicePausesUntilACardIsTapped) {
    const Result r = Play(
        R"({"call": "UIManager.ShowScreen", "args": ["PerkSelectionScreen"]})"
        "\n"
        R"({"wait": 0.5})"
        "\n"
        R"({"expect": {"gameState": "Paused", "perkChoice/cards/2/name": "Card 3"}})"
        "\n"
        R"({"tap": "Overlay Canvas/Perk Selection Screen/Cards/Card 2"})"
        "\n"
        R"({"wait": 0.5})"
        "\n"
        R"({"expect": {"perkChoice/cards": null}})"
        "\n"
        R"({"expect": {"gameState": "Idle", "ui/overlays": [], "ui/currentScreen": "None", "ui/screens": ["Idle Screen"]}})"
        "\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Three separate runs: a choice that is not open, a card beyond the offer, and a valid card. The
// call counts cards from 1, so with three on offer 4 is the first number refused.
TEST_F(Screens, ChoosingACardNeedsAnOpenChoiceAndACardOnOffer) {
    const Result none = Play(R"({"call": "Perks.ChooseCard", "args": [1]})"
                             "\n");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("play.jsonl:1: Perks.ChooseCard no perk choice is open"), std::string::npos) << none.err;

    // The choice is opened first, so this failure concerns the card's number and not a missing
    // choice as above.
    const Result beyond = Play(R"({"call": "Perks.OpenChoice"})"
                               "\n"
                               R"({"call": "Perks.ChooseCard", "args": [4]})"
                               "\n");
    EXPECT_EQ(beyond.code, 1);
    EXPECT_NE(beyond.err.find("card 4 is not on offer (cards 1 to 3)"), std::string::npos) << beyond.err;

    // Card 3 of the call is "cards/2" of the state, here ElectricTrap. Right after the choice only
    // the cards' response is checked: the chosen one is locked and the first is not. After 0.3 s
    // the cards are gone, the banner shows the perk and its uses have gone from 0 to 1.
    const Result chosen = Play(R"({"call": "Perks.OpenChoice"})"
                               "\n"
                               R"({"wait": 0.5})"
                               "\n"
                               R"({"expect": {"perkChoice/cards/2/perk": "ElectricTrap", "perks/ElectricTrap/uses": 0}})"
                               "\n"
                               R"({"call": "Perks.ChooseCard", "args": [3]})"
                               "\n"
                               R"({"expect": {"perkChoice/cards/2/interactable": false, "perkChoice/cards/0/interactable": true}})"
                               "\n"
                               R"({"wait": 0.3})"
                               "\n"
                               R"({"expect": {"perkChoice/cards": null, "perkChoice/processingFeedback": true, "perkChoice/feedbackQueue": []}})"
                               "\n"
                               R"({"expect": {"perkChoice/banner": "+ Electric Trap", "perks/ElectricTrap/uses": 1}})"
                               "\n");
    EXPECT_EQ(chosen.code, 0) << chosen.err;
}

// The waits add up to 0.75, 1.25 and 1.75 s. With stages of half a second, the first two fall in
// the middle of holding and fading out, and the last a quarter second after the end, so a few
// frames more or less do not change the result.
TEST_F(Screens, ATransitionFadesInHoldsAndFadesOutThenCloses) {
    // The scene's transition takes half a second for each stage.
    const Result r = Play(R"({"call": "UIManager.ShowScreen", "args": ["Transition"]})"
                          "\n"
                          R"({"expect": {"ui/transition": "FadingIn", "ui/overlays": ["Transition"]}})"
                          "\n"
                          R"({"wait": 0.75})"
                          "\n"
                          R"({"expect": {"ui/transition": "Holding"}})"
                          "\n"
                          R"({"wait": 0.5})"
                          "\n"
                          R"({"expect": {"ui/transition": "FadingOut"}})"
                          "\n"
                          R"({"wait": 0.5})"
                          "\n"
                          R"({"expect": {"ui/transition": "Idle", "ui/overlays": [], "gameState": "Idle"}})"
                          "\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// The same button pauses and resumes. The Idle Screen must stay listed during the pause, and the
// second tap must lead back to Idle, the state the pause began in.
TEST_F(Screens, PausingFromTheHudHidesNothingAndResumesToTheStateBefore) {
    // Two frames first: a pause during the first frame is undone by the level's first progress update.
    const Result r = Play(R"({"frames": 2})"
                          "\n"
                          R"({"tap": "HUD Canvas/Settings/Pause"})"
                          "\n"
                          R"({"frames": 1})"
                          "\n"
                          R"({"expect": {"gameState": "Paused", "ui/screens": ["Idle Screen"]}})"
                          "\n"
                          R"({"tap": "HUD Canvas/Settings/Pause"})"
                          "\n"
                          R"({"frames": 1})"
                          "\n"
                          R"({"expect": {"gameState": "Idle"}})"
                          "\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Into Level1's first room with the desktop keys, on the Playing screen.
const std::string kIntoTheFirstRoomByKeys = "{\"key\": \"Space\"}\n{\"wait\": 4}\n{\"key\": \"2\"}\n{\"frames\": 2}\n"
                                            "{\"key\": \"Space\"}\n{\"wait\": 8}\n"
                                            "{\"expect\": {\"gameState\": \"Playing\", \"ui/screens\": [\"Playing Screen\"]}}\n";

// The script's stick is set first, so each release shows whether control falls back to it.
// Pressing at (0.3, 0.7) sets the centre, which reads [0, 0]. Dragging to 0.6 moves 0.3 * 720 =
// 216 units, beyond the radius of 90, so the value stops at 1. Dragging to y 0.5 gives +1: up is
// positive, though screen positions grow downwards. That point is still in the zone, which begins
// at 0.45; the later press at 0.3 is above it and leaves the script in control.
TEST_F(Screens, TheLowerPartOfThePlayingScreenIsAStickAndNothingAboveItTakesTheStick) {
    // The stick's zone covers the lower 55%; its radius is 90 of the canvas's 720 units across.
    const Result r = Play(kIntoTheFirstRoomByKeys +
                          R"({"joystick": [0, 0.5]})"
                          "\n"
                          R"({"pointer": [0.3, 0.7]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"joystick/source": "screen", "joystick/value": [0, 0]}})"
                          "\n"
                          R"({"pointer": [0.6, 0.7]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"joystick/value": [1, 0]}})"
                          "\n"
                          R"({"pointer": [0.3, 0.5]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"joystick/value": [0, 1]}})"
                          "\n"
                          R"({"pointer": [0.3, 0.5], "down": false})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"joystick/source": "script", "joystick/value": [0, 0.5]}})"
                          "\n"
                          // Above the zone nothing takes the stick.
                          R"({"pointer": [0.5, 0.3]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"expect": {"joystick/source": "script"}})"
                          "\n"
                          R"({"pointer": [0.5, 0.3], "down": false})"
                          "\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
