/*
 * Feeds experience to the profile display and checks the level, texts, bar and perk choice that
 * follow. A rig builds the scene, hands its own game and resource data to DataManager and listens
 * for level changes; a test then runs frames and changes the amount through ResourcesManager. The
 * rig's handler and the counting perk screen write to one shared journal, so it shows both how
 * often things happened and in which order. The level is stored from 0 but shown from 1.
 * DataManager and the events are reached through their classes, not through the rig, so the rig's
 * destructor must undo its registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Automation.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/ReflectFields.h"
#include "engine/ui/Slider.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/ui/HUDPlayerProfile.h"
#include "game/ui/HudManager.h"
#include "tests/game/ui/UiRig.h"

namespace {

// The perk choice, counting how often it is opened.
class CountedPerkScreen : public ScreenBase {
public:
    int opened = 0;
    // Borrowed from the rig, which sets it after creating the screen; until then it is null and
    // openings are counted without being listed.
    std::vector<std::string>* journal = nullptr;

    void OpenScreen(const ScreenParameters& parameters) override {
        ++opened;
        // Written before the base class opens the screen, so anything that opening sets off would
        // be listed after this entry.
        if (journal) journal->push_back("perk screen");
        ScreenBase::OpenScreen(parameters);
    }
};
ENGINE_COMPONENT(CountedPerkScreen)

const bool countedPerkScreenRegistered = (engine::RegisterTypes<CountedPerkScreen>(), true);

ResourcesTypes ProfileResource(const std::string& name) {
    ResourcesTypes resource;
    resource.name = name;
    return resource;
}

// The screen rig with the resources, an experience table and the profile
// display (bar and two texts) on a HUD canvas. `journal` lists what was
// announced, in order.
struct ProfileRig : UiRig {
    // DataManager receives the addresses of these two members, so they must stay alive until the
    // destructor has replaced them with null.
    GameData gameData;
    ResourcesData resourcesData;
    HUDPlayerProfile* profile = nullptr;
    engine::Slider* bar = nullptr;
    engine::UiText* xpText = nullptr;
    engine::UiText* levelText = nullptr;
    CountedPerkScreen* perkScreen = nullptr;
    HudManager* hud = nullptr;
    std::vector<std::string> journal;

    // Each pair is a level counted from 1 and the experience needed to leave it. The stored level
    // counts from 0, so stored level 0 uses {1, 100} and stored level 2 uses {3, 200}.
    explicit ProfileRig(std::vector<XpPerLevels> table = {{1, 100}, {2, 150}, {3, 200}}) {
        gameData.XpPerLevelsList = std::move(table);
        resourcesData.Ressources = {ProfileResource("Coins"), ProfileResource("Gems"), ProfileResource("XP")};
        DataManager::Initialize(&gameData, &resourcesData, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});

        // The inherited member `engine` and the namespace share a name. Before `::` the language
        // looks up only namespaces and types, so both uses work side by side.
        engine::Scene& scene = engine.scene();
        engine::Scene::Batch batch(scene);
        scene.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();

        perkScreen =
            &MakeScreen<CountedPerkScreen>(*overlayCanvas, "Counted Perk Screen", eScreen::PerkSelectionScreen);
        perkScreen->journal = &journal;
        // The assignment replaces the whole list, so for this canvas the counting screen stands as
        // the perk choice, next to the transition.
        screens->canvasScreenGroups = {{overlayCanvas, {perkScreen, transition}}};

        engine::GameObject& canvas = scene.CreateObject("HUD Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& element = scene.CreateObject("PlayerProfile", &canvas.transform());
        element.AddComponent<engine::UiRect>();
        profile = &element.AddComponent<HUDPlayerProfile>();
        profile->m_Hud = eHud::PlayerProfile;
        bar = &scene.CreateObject("Bar", &element.transform()).AddComponent<engine::Slider>();
        xpText = &scene.CreateObject("Experience", &element.transform()).AddComponent<engine::UiText>();
        levelText = &scene.CreateObject("Level", &element.transform()).AddComponent<engine::UiText>();
        profile->xpSlider = bar;
        profile->xpNeededText = xpText;
        profile->currentLevelText = levelText;
        hud = &scene.CreateObject("HudManager").AddComponent<HudManager>();
        // Listing the profile here lets the tests hide and show it by its eHud value.
        hud->m_Screens = {profile};

        HUDPlayerProfile::OnLevelChange += engine::Bind(this, &ProfileRig::LevelChanged);
    }

    ~ProfileRig() {
        // Must happen while the rig is still whole: the event is static and would otherwise keep a
        // binding to a destroyed object. The engine belongs to the base and outlives this struct's
        // members, so the data pointers are cleared here too.
        HUDPlayerProfile::OnLevelChange -= engine::Bind(this, &ProfileRig::LevelChanged);
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // Runs during the announcement, so the entry records the state a listener sees at that moment.
    // The cast drops fractions: 0.5 left over would still read "xp 0".
    void LevelChanged() {
        // By now the new level is stored and the experience is gone.
        journal.push_back("level " + std::to_string(gameData.CurrentLevel()) + " xp " +
                          std::to_string(static_cast<int>(ResourcesManager::AvailableAmount(ResourceType::XP))));
    }

    int LevelChanges() const {
        int count = 0;
        // Each comparison adds 0 or 1, so {"level 1 xp 0", "perk screen"} gives 1.
        for (const std::string& line : journal) count += line.starts_with("level ");
        return count;
    }
    float Xp() const { return ResourcesManager::AvailableAmount(ResourceType::XP); }
};

TEST(HUDPlayerProfile, BelowTheThresholdOnlyTheDisplayChanges) {
    ProfileRig ui;
    ui.Frames(1);
    EXPECT_EQ(ui.xpText->text, "0/100");
    EXPECT_EQ(ui.levelText->text, "Level 1") << "level 0 reads as the first";

    ResourcesManager::AddResources(ResourceType::XP, 35.0f);
    EXPECT_EQ(ui.xpText->text, "35/100");
    EXPECT_EQ(ui.levelText->text, "Level 1");
    EXPECT_FLOAT_EQ(ui.bar->value, 0.35f);
    EXPECT_EQ(ui.gameData.CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(ui.Xp(), 35.0f);
    EXPECT_TRUE(ui.journal.empty());
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::None);
}

TEST(HUDPlayerProfile, MeetingTheThresholdRaisesTheLevelOnceAndOpensThePerkChoice) {
    struct Case {
        float xp;
        // Also the expected number of announcements and of perk screen openings, since each case
        // starts at level 0 and rises by one level at most.
        int level;
        float xpLeft;
        const char* xpText;
        const char* levelText;
    };
    const Case cases[] = {
        {99.5f, 0, 99.5f, "99.5/100", "Level 1"},
        {100.0f, 1, 0.0f, "0/150", "Level 2"},
        {120.0f, 1, 0.0f, "0/150", "Level 2"},  // the extra 20 are lost
        {400.0f, 1, 0.0f, "0/150", "Level 2"},  // enough for two levels still gives one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        // A new rig for each case, so that neither the journal nor the opening count carries over.
        ProfileRig ui;
        ui.Frames(1);
        ResourcesManager::AddResources(ResourceType::XP, c.xp);
        EXPECT_EQ(ui.gameData.CurrentLevel(), c.level);
        EXPECT_FLOAT_EQ(ui.Xp(), c.xpLeft);
        EXPECT_EQ(ui.profile->CurrentLevel(), c.level);
        EXPECT_EQ(ui.xpText->text, c.xpText);
        EXPECT_EQ(ui.levelText->text, c.levelText);
        EXPECT_EQ(ui.LevelChanges(), c.level);
        EXPECT_EQ(ui.perkScreen->opened, c.level);
    }
}

TEST(HUDPlayerProfile, TheLevelIsStoredAndTheExperienceClearedBeforeTheAnnouncementThenThePerkChoiceOpens) {
    ProfileRig ui;
    ui.Frames(1);
    ResourcesManager::AddResources(ResourceType::XP, 120.0f);
    // Comparing the whole journal checks the order and also that nothing else was announced. The
    // first entry holds 1 and 0 because the handler reads both values while the event is being
    // raised.
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"level 1 xp 0", "perk screen"}));
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::PerkSelectionScreen);
    EXPECT_TRUE(GameManager::isGamePause) << "the perk choice pauses the game";
    EXPECT_FLOAT_EQ(ui.bar->value, 0.0f);
}

TEST(HUDPlayerProfile, ClearingTheExperienceIsNotASecondLevelUpEvenWhenItAnnouncesItself) {
    ProfileRig ui;
    // Resources that announce experience on every change, the reset to 0 included.
    struct Echo {
        int echoes = 0;
        void Changed(ResourceType type) {
            if (type != ResourceType::XP) return;
            ++echoes;
            // Raised from inside the currency event, so the reset during a level-up calls the
            // display again before the first call has finished. Acting on the old 120 a second
            // time would show up as a second level change.
            ResourcesManager::OnXpChange();
        }
    } echo;
    ResourcesManager::OnCurrencyChange += engine::Bind(&echo, &Echo::Changed);
    ui.Frames(1);
    ResourcesManager::AddResources(ResourceType::XP, 120.0f);
    // `echo` is a local destroyed before the rig, so its binding has to leave the static event
    // within the test.
    ResourcesManager::OnCurrencyChange -= engine::Bind(&echo, &Echo::Changed);

    EXPECT_GE(echo.echoes, 2) << "the addition and the reset both announced experience";
    EXPECT_EQ(ui.gameData.CurrentLevel(), 1);
    EXPECT_EQ(ui.LevelChanges(), 1);
    EXPECT_EQ(ui.perkScreen->opened, 1);
    EXPECT_EQ(ui.xpText->text, "0/150");
    EXPECT_EQ(ui.levelText->text, "Level 2");
}

TEST(HUDPlayerProfile, ALevelWithoutAPositiveThresholdIsNeverLeft) {
    struct Case {
        const char* what;
        // With 5 experience a bare "amount >= needed" would hold for 0 and for -10, and dividing 5
        // by 0 would not give a usable bar value. The third table has no entry for level 1, which
        // the stored level 0 needs, and that counts as 0.
        std::vector<XpPerLevels> table;
        const char* xpText;
    };
    const std::vector<Case> cases = {
        {"zero", {{1, 0}}, "5/0"},
        {"negative", {{1, -10}}, "5/-10"},
        {"no entry", {{2, 100}}, "5/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileRig ui(c.table);
        ui.Frames(1);
        ResourcesManager::AddResources(ResourceType::XP, 5.0f);
        EXPECT_EQ(ui.gameData.CurrentLevel(), 0);
        EXPECT_FLOAT_EQ(ui.Xp(), 5.0f);
        EXPECT_FLOAT_EQ(ui.bar->value, 0.0f);
        EXPECT_EQ(ui.xpText->text, c.xpText);
        EXPECT_TRUE(ui.journal.empty());
    }
}

TEST(HUDPlayerProfile, TheFirstFrameShowsTheSavedProgress) {
    ProfileRig ui;
    // Set before the first frame, as if loaded from an earlier session. Stored level 2 uses the
    // third entry, so the bar is 50 / 200 = 0.25.
    ui.gameData.SetCurrentLevel(2);
    ResourcesManager::SetAmount(ResourceType::XP, 50.0f);
    ui.Frames(1);
    EXPECT_EQ(ui.levelText->text, "Level 3");
    EXPECT_EQ(ui.xpText->text, "50/200");
    EXPECT_FLOAT_EQ(ui.bar->value, 0.25f);
}

TEST(HUDPlayerProfile, TheFirstFrameLevelsUpWhenTheSavedExperienceIsEnough) {
    ProfileRig ui;
    ResourcesManager::SetAmount(ResourceType::XP, 130.0f);  // announces no experience
    // With no announcement to react to, the level-up must come from the display's own check in its
    // first frame: 130 reaches 100.
    ui.Frames(1);
    EXPECT_EQ(ui.gameData.CurrentLevel(), 1);
    EXPECT_EQ(ui.perkScreen->opened, 1);
    EXPECT_EQ(ui.xpText->text, "0/150");
}

TEST(HUDPlayerProfile, AHiddenProfileIgnoresExperience) {
    ProfileRig ui;
    ui.Frames(1);
    ui.hud->HideHUD(eHud::PlayerProfile);
    // The amount still grows while the display is hidden. That is why adding 1 later is enough:
    // 151 reaches 100, though 1 alone would not.
    ResourcesManager::AddResources(ResourceType::XP, 150.0f);
    EXPECT_EQ(ui.gameData.CurrentLevel(), 0);
    EXPECT_EQ(ui.perkScreen->opened, 0);

    // Shown again, it levels up at the next change.
    ui.hud->ShowHUD(eHud::PlayerProfile);
    ResourcesManager::AddResources(ResourceType::XP, 1.0f);
    EXPECT_EQ(ui.gameData.CurrentLevel(), 1);
    EXPECT_EQ(ui.LevelChanges(), 1);
}

TEST(HUDPlayerProfile, ResetStatStartsAgainFromLevelZeroWithoutExperience) {
    ProfileRig ui;
    // The default table ends at level 3 and stored level 3 would need an entry for level 4. The
    // threshold is therefore 0, and the first frame cannot level up and fill the journal.
    ui.gameData.SetCurrentLevel(3);
    ResourcesManager::SetAmount(ResourceType::XP, 50.0f);
    ui.Frames(1);
    ui.profile->ResetStat();
    // The fallback of -1 tells a stored 0 from a value that was never stored.
    EXPECT_EQ(engine::StoredSettings::GetInt("CurrentLevel", -1), 0);
    EXPECT_FLOAT_EQ(ui.Xp(), 0.0f);
    EXPECT_EQ(ui.levelText->text, "Level 1");
    EXPECT_EQ(ui.xpText->text, "0/100");
    EXPECT_TRUE(ui.journal.empty());
}

TEST(HUDPlayerProfile, TheDumpShowsWhatTheProfileShows) {
    {
        // Kept in its own scope so that this engine is gone before the rig brings up another.
        engine::Engine bare;
        EXPECT_TRUE(engine::Automation::Dump()["profile"].is_null()) << "no profile in the scene";
    }
    ProfileRig ui;
    ui.Frames(1);
    ResourcesManager::AddResources(ResourceType::XP, 35.0f);
    ui.hud->HideHUD(eHud::PlayerProfile);  // a hidden profile still reports
    const engine::Json profile = engine::Automation::Dump()["profile"];
    // The dump carries the stored level, one less than the number in the text beside it.
    EXPECT_EQ(profile["level"], 0);
    EXPECT_EQ(profile["xp"], 35.0);
    EXPECT_EQ(profile["xpNeeded"], 100.0);
    EXPECT_EQ(profile["levelText"], "Level 1");
    EXPECT_EQ(profile["xpText"], "35/100");
}

}  // namespace
