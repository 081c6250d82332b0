// What scripted runs may call on the screens, and their part of the state dump.

#include "game/ui/UiModule.h"

#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "game/flow/StorageManager.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HUDPlayerProfile.h"
#include "game/ui/HudManager.h"
#include "game/ui/LayoutAutomation.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/PauseButton.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TogVib.h"
#include "game/ui/TogVol.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResource.h"
#include "game/ui/UiDumpValues.h"

namespace {

// Gives a value just for a single string that names an eScreen. An empty list, two names, a number
// or an unknown name gives nullopt, which TakesOne turns into an error text.
std::optional<eScreen> ScreenArgument(const engine::Json& args) {
    if (args.size() != 1 || !args[0].is_string()) return std::nullopt;
    return engine::EnumFromName<eScreen>(args[0].get<std::string>());
}

// The same rule as ScreenArgument, for the names of eHud.
std::optional<eHud> HudArgument(const engine::Json& args) {
    if (args.size() != 1 || !args[0].is_string()) return std::nullopt;
    return engine::EnumFromName<eHud>(args[0].get<std::string>());
}

// Builds the argument check of a call from the reader that the call itself uses, so both accept
// the same input. An empty string means accepted; otherwise the text names the enum and lists its
// valid names.
template <class E>
engine::Automation::Check TakesOne(std::optional<E> (*read)(const engine::Json&)) {
    return [read](const engine::Json& args) {
        if (read(args)) return std::string();
        return "takes one " + engine::EnumInfoOf<E>().name + " name (" + engine::EnumInfoOf<E>().ListNames() + ")";
    };
}

// Looks for the storage by Existing() and a scene search, not by Instance(), because reading the
// state for a dump must not make a manager. Gives null when neither finds one.
const StorageManager* LiveStorage() {
    if (const StorageManager* storage = StorageManager::Existing()) return storage;
    return engine::FindFirst<StorageManager>();
}

// The resource counters on show and the two switches as stored; the switches
// are null when the scene has neither switch.
void AddWidgets(engine::Json& section) {
    engine::Json counters = engine::Json::array();
    engine::Json switches = nullptr;
    if (engine::Engine* running = engine::Engine::CurrentOrNull()) {
        for (const UIResource* counter : running->scene().FindAll<UIResource>()) {
            // Counters that are inactive or faded to alpha 0 are left out, so with none on show
            // the array is empty, not null.
            if (!counter->IsShown()) continue;
            counters.push_back(
                {{"type", engine::EnumName(counter->resourceType)},
                 {"text", ShownText(counter->resourceText)}});
        }
        // Inactive switches count as well, so a scene whose switches sit on a closed screen still
        // reports them. One kind is enough: with just a sound switch, both stored values are
        // written.
        const bool hasSwitch =
            !running->scene().FindAll<TogVol>(true).empty() || !running->scene().FindAll<TogVib>(true).empty();
        if (const StorageManager* storage = LiveStorage(); storage && hasSwitch) {
            switches = {{"sound", storage->SoundOn()}, {"haptics", storage->HapticsOn()}};
        }
    }
    section["resources"] = counters;
    section["switches"] = switches;
}

// Flips a switch as its click does, and shows it on every switch of its kind.
template <class Switch>
void ToggleSwitch(void (*flip)()) {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    // Without storage there is nothing to flip, so leave before the flip, which for sound would
    // still set the listener's volume.
    if (!running || !LiveStorage()) return;
    flip();
    // The static flip bypasses StoredSwitch::Toggle(), so the images would keep their old sprite
    // without this. Inactive switches need no call: OnEnable redraws them.
    for (Switch* shown : running->scene().FindAll<Switch>()) shown->UpdateSprite();
}

// What the open room display shows; null while none is open.
engine::Json RoomDisplaySection() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    for (const GameScreen* screen : running->scene().FindAll<GameScreen>(true)) {
        // The search also returns closed screens; the first open one is reported and later ones
        // are not looked at.
        if (!screen->isOpen) continue;
        const std::string panel = screen->ActivePanel();
        engine::Json banners = engine::Json::array();
        for (const auto* banner : {&screen->newWaveNotif, &screen->waveDefeatedNotif}) {
            // The reference may be empty, so test it before asking for the active flag. With just
            // the new wave banner switched on, the list holds that one name.
            if (const engine::GameObject* shown = banner->get(); shown && shown->activeSelf()) {
                banners.push_back(shown->name());
            }
        }
        // The values come from the screen's own widgets, not from the level's data, so the dump
        // can reveal a display that lags behind the game. An empty panel name is written as null.
        return {
            {"name", ShownText(screen->roomNameText)},
            {"caption", ShownText(screen->roomDescriptionText)},
            {"panel", panel.empty() ? engine::Json() : engine::Json(panel)},
            {"waveText", ShownText(screen->waveNumberText)},
            {"normal", ShownText(screen->normalEnemyCountText)},
            {"elite", ShownText(screen->eliteEnemyCountText)},
            {"boss", ShownText(screen->bossEnemyCountText)},
            {"waveProgress", ShownSliderValue(screen->waveProgressSlider)},
            {"repairTimer", ShownText(screen->repairRoomTimer)},
            {"repairProgress", ShownSliderValue(screen->repairRoomSlider)},
            {"banners", banners},
        };
    }
    return nullptr;
}

// What the open path selection screen shows; null while none is open.
engine::Json PathSelectionSection() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    for (const PathSelectionScreen* screen : running->scene().FindAll<PathSelectionScreen>(true)) {
        // As with the room display, the first screen active in the scene is the one reported.
        if (!screen->gameObject().activeInHierarchy()) continue;
        engine::Json paths = {{"play", screen->IsPlayButtonShown()}, {"banner", screen->IsBannerShown()}};
        for (const PathSide side : {PathSide::Left, PathSide::Centre, PathSide::Right}) {
            const bool shown = screen->IsPathButtonShown(side);
            // The path index is asked for just when the side's button is shown. A hidden left
            // button gives shown = false and path = null, so a stale index cannot pass for a
            // choice on offer.
            paths[std::string(engine::EnumName(side))] = {
                {"shown", shown}, {"path", shown ? engine::Json(screen->PathIndexOnSide(side)) : engine::Json()}};
        }
        return paths;
    }
    return nullptr;
}

engine::Json UiSection() {
    // Without a game scene there are no screens; the dump must not make a manager.
    if (ScreenManager::IsInstanceNull() && !engine::FindFirst<ScreenManager>()) return nullptr;
    // The test above found a manager, so this call has one to return.
    ScreenManager* screens = ScreenManager::Instance();
    engine::Json hud = engine::Json::array();
    // A missing HUD manager leaves the list empty, while a missing screen manager makes the whole
    // section null.
    if (const HudManager* hudManager = engine::FindFirst<HudManager>()) {
        for (const auto& element : hudManager->m_Screens) {
            HudBase* live = element.get();
            // An element is listed when its reference is live, its object is active and it reports
            // itself visible; an active element that is faded out is therefore left out.
            if (live && live->gameObject().activeInHierarchy() && live->IsVisible()) {
                hud.push_back(engine::EnumName(live->m_Hud));
            }
        }
    }
    engine::Json section = {
        {"screens", screens->OpenGameStateScreenNames()},
        {"overlays", screens->OpenScreenNames()},
        {"currentScreen", engine::EnumName(screens->m_CurrentScreen)},
        {"hud", hud},
        {"room", RoomDisplaySection()},
    };
    screens->ForEachScreen([&](ScreenBase& screen) {
        // The key is written just when a transition screen is among the manager's screens. Without
        // one it is absent, not null, so a reader of the dump must allow for that.
        if (const auto* transition = dynamic_cast<const TransitionScreen*>(&screen)) {
            section["transition"] = engine::EnumName(transition->GetCurrentState());
        }
    });
    AddWidgets(section);
    section["paths"] = PathSelectionSection();
    // What the pause button's next tap does, as its icon shows; null while none is on show.
    const PauseButton* pause = engine::FindFirst<PauseButton>();
    section["pauseButton"] = pause ? engine::Json(pause->HoldsThePause() ? "resume" : "pause") : engine::Json();
    return section;
}

// The profile display, shown or hidden; null when the scene has none.
engine::Json ProfileSection() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    const std::vector<HUDPlayerProfile*> profiles = running->scene().FindAll<HUDPlayerProfile>(true);
    if (profiles.empty()) return nullptr;
    // With several profile displays in the scene, the first one found speaks for the rest.
    const HUDPlayerProfile& profile = *profiles.front();
    return {
        {"level", profile.CurrentLevel()},
        {"xp", profile.CurrentXP()},
        {"xpNeeded", profile.XpNeeded()},
        {"levelText", ShownText(profile.currentLevelText)},
        {"xpText", ShownText(profile.xpNeededText)},
    };
}

}  // namespace

// Names the calls that scripts may make and the sections they may read. The lambdas fetch
// UIManager when they run, not here, so registering needs no scene. Script names are part of the
// interface: renaming one breaks the scripts that use it.
void RegisterUiAutomation() {
    using engine::Automation;
    // The check refuses whatever ScreenArgument cannot read, which is what lets the action
    // dereference the result. The false leaves the other screens alone, so an overlay opens on top
    // of what is there.
    Automation::RegisterCall(
        "UIManager.ShowScreen", "an overlay screen name", TakesOne(&ScreenArgument),
        [](const engine::Json& args) { UIManager::Instance()->ShowScreen(*ScreenArgument(args), false); });
    Automation::RegisterCall(
        "UIManager.HideScreen", "an overlay screen name", TakesOne(&ScreenArgument),
        [](const engine::Json& args) { UIManager::Instance()->HideScreen(*ScreenArgument(args), false); });
    Automation::RegisterCall("UIManager.HideAllScreen",
                             std::function<void()>([] { UIManager::Instance()->HideAllScreen(); }));
    // The HUD calls follow the same pattern, with HudArgument used for both the check and the
    // action.
    Automation::RegisterCall("UIManager.ShowHUD", "a display element name", TakesOne(&HudArgument),
                             [](const engine::Json& args) { UIManager::Instance()->ShowHUD(*HudArgument(args)); });
    Automation::RegisterCall("UIManager.HideHUD", "a display element name", TakesOne(&HudArgument),
                             [](const engine::Json& args) { UIManager::Instance()->HideHUD(*HudArgument(args)); });
    // Goes through ToggleSwitch and the static flip, so it works with no switch on screen, as long
    // as there is a running engine and a storage manager.
    Automation::RegisterCall("UI.ToggleSound", std::function<void()>([] { ToggleSwitch<TogVol>(&TogVol::FlipSound); }));
    Automation::RegisterCall("UI.ToggleHaptics",
                             std::function<void()>([] { ToggleSwitch<TogVib>(&TogVib::FlipHaptics); }));
    // The functions are handed over without being called, so a section is built from the state at
    // the time of the dump.
    Automation::RegisterSection("ui", UiSection);
    Automation::RegisterSection("profile", ProfileSection);
    Automation::RegisterSection("layout", UiLayoutSection);
}
