/*
 * Checks that display elements can be shown and hidden by name, that a pause hides them and a
 * resume restores them, and that a HudButton runs its listeners and its configured action. The rig
 * puts two elements and one button on a canvas and lists the elements with the HudManager. Pauses
 * go through the game manager, and clicks are raised directly on the button widget's event, so no
 * pointer input is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/ui/HudButton.h"
#include "game/ui/HudManager.h"
#include "tests/game/ui/UiRig.h"

namespace {

// The screen rig plus two display elements and a button.
struct HudRig : UiRig {
    HudManager* hud = nullptr;
    HudBase* resources = nullptr;
    HudBase* settings = nullptr;
    HudButton* button = nullptr;
    engine::Button* widget = nullptr;

    HudRig() {
        engine::Scene& scene = engine.scene();
        engine::Scene::Batch batch(scene);
        engine::GameObject& canvas = scene.CreateObject("HUD Canvas");
        canvas.AddComponent<engine::Canvas>();
        resources = &MakeHud(canvas, "Resources", eHud::Resources);
        settings = &MakeHud(canvas, "Settings", eHud::Settings);
        // Both elements take part in pausing, so any difference between them after a resume comes
        // from how visible they were before it.
        resources->m_HideOnPause = settings->m_HideOnPause = true;
        hud = &scene.CreateObject("HudManager").AddComponent<HudManager>();
        // Only these two are listed, which is why a lookup of another element, such as
        // PlayerHealth, gives null.
        hud->m_Screens = {resources, settings};

        engine::GameObject& object = scene.CreateObject("Perk Button", &canvas.transform());
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::UiImage>();
        // The widget supplies the click and the HudButton on the same object reacts to it; the
        // last test covers a HudButton without one.
        widget = &object.AddComponent<engine::Button>();
        button = &object.AddComponent<HudButton>();
    }

    // Creates the element under the canvas but does not register it; the caller must add it to the
    // manager's list before it can be found by name. The scene keeps the object, and the reference
    // is borrowed.
    HudBase& MakeHud(engine::GameObject& canvas, const std::string& name, eHud which) {
        engine::GameObject& object = engine.scene().CreateObject(name, &canvas.transform());
        object.AddComponent<engine::UiRect>();
        HudBase& element = object.AddComponent<HudBase>();
        element.m_Hud = which;
        return element;
    }
};

TEST(HudManager, ShowsAndHidesElementsByName) {
    HudRig ui;
    ui.Frames(1);
    ui.hud->HideHUD(eHud::Resources);
    // Hiding works on two levels: the object is switched off, and its group is made transparent
    // and stops taking input.
    EXPECT_FALSE(ui.resources->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui.resources->HudCanvasGroup().alpha, 0.0f);
    EXPECT_FALSE(ui.resources->HudCanvasGroup().blocksRaycasts);
    EXPECT_TRUE(ui.settings->gameObject().activeSelf());

    ui.hud->ShowHUD(eHud::Resources);
    EXPECT_TRUE(ui.resources->IsVisible());
    EXPECT_EQ(ui.hud->GetHUD(eHud::Settings), ui.settings);
    EXPECT_EQ(ui.hud->GetHUD<HudBase>(eHud::PlayerHealth), nullptr);
}

TEST(HudBase, HiddenOnPauseAndShownOnResumeOnlyWhenItWasVisible) {
    HudRig ui;
    ui.Frames(1);
    ui.hud->ShowHUD(eHud::Resources);
    ui.hud->ShowHUD(eHud::Settings);
    // Visibility here depends on the alpha and not just on the active flag. A resume that showed
    // every element marked for hiding would wrongly bring this one back.
    ui.settings->HudCanvasGroup().alpha = 0.0f;  // already invisible, though still active
    ui.game->SetGameState(GameStates::Playing);

    ui.game->PauseTheGame();
    EXPECT_FALSE(ui.resources->IsVisible());
    EXPECT_FALSE(ui.resources->HudCanvasGroup().blocksRaycasts);

    ui.game->ResumeTheGame();
    EXPECT_TRUE(ui.resources->IsVisible());
    EXPECT_FALSE(ui.settings->IsVisible()) << "it was invisible before the pause";
}

TEST(HudButton, OneTimeListenersRunOnTheNextClickOnly) {
    HudRig ui;
    ui.Frames(1);
    std::vector<std::string> calls;
    ui.button->AddOneTimeListener([&] {
        calls.push_back("first");
        // Adds to the list while a click is working through it. The new listener must wait: click
        // one gives "first" and "second", click two gives the added one, and click three gives
        // nothing, leaving three entries.
        ui.button->AddOneTimeListener([&] { calls.push_back("added during the click"); });
    });
    ui.button->AddOneTimeListener([&] { calls.push_back("second"); });
    ui.button->AddOneTimeListener({});  // ignored

    ui.widget->onClick.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    ui.widget->onClick.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added during the click"}));
    ui.widget->onClick.Raise();
    EXPECT_EQ(calls.size(), 3u);
}

TEST(HudButton, DisablingDropsPendingOneTimeListeners) {
    HudRig ui;
    ui.Frames(1);
    int calls = 0;
    ui.button->AddOneTimeListener([&] { ++calls; });
    ui.button->gameObject().SetActive(false);
    // Switched on again before the click, so the count of 0 shows that the listener was dropped
    // and not merely that the button was inactive.
    ui.button->gameObject().SetActive(true);
    ui.widget->onClick.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(HudButton, ItsTypeOpensOrClosesScreensAndElements) {
    HudRig ui;
    ui.Frames(1);
    int clicked = 0;
    engine::Delegate<void()> counter = [&] { ++clicked; };
    // This event fires whatever the button's type is, so the three clicks below bring the count to
    // 3.
    ui.button->OnButtonClickedEvent += counter;

    ui.button->m_ButtonType = HudButton::ButtonType::showScreen;
    ui.button->m_ScreenToShow = eScreen::PerkSelectionScreen;
    ui.widget->onClick.Raise();
    EXPECT_TRUE(ui.perks->IsOpen());

    // The screen chosen above stays set; the type decides which of the button's fields matter for
    // a click.
    ui.button->m_ButtonType = HudButton::ButtonType::hideAllScreen;
    ui.widget->onClick.Raise();
    EXPECT_FALSE(ui.perks->IsOpen());

    ui.button->m_ButtonType = HudButton::ButtonType::hideHud;
    ui.button->m_HudToHide = eHud::Settings;
    ui.widget->onClick.Raise();
    EXPECT_FALSE(ui.settings->gameObject().activeSelf());
    EXPECT_EQ(clicked, 3);
}

TEST(HudButton, WithoutAWidgetThereIsNoClickAndListenersAreIgnored) {
    HudRig ui;
    ui.Frames(1);
    engine::GameObject& bare = ui.engine.scene().CreateObject("Bare Button");
    HudButton& button = bare.AddComponent<HudButton>();
    int calls = 0;
    button.AddListener([&] { ++calls; });
    // A separate lambda from the one added above, so there is no matching listener to remove. The
    // point is that both calls return normally without a widget.
    button.RemoveListener([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_NE(bare.GetComponent<engine::CanvasGroup>(), nullptr) << "a group is added when missing";
}

}  // namespace
