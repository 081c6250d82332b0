/*
 * Checks the interface widgets in a running scene: resource counters, the press button, the
 * haptics and sound switches, the bottom menu tabs, and the automation dump and calls that report
 * or flip them. WidgetRig adds resource data and an active canvas to UiRig; ButtonRig, SwitchRig
 * and MenuRig build their widgets on top of it. A test usually sets fields or stored settings,
 * steps one frame so that the widgets wake, then acts through a manager, a raised click or an
 * injected pointer. Much of what links the widgets is static, such as the resource amounts,
 * DataManager's tables, the stored settings and the list of tabs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/StoredKeys.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/TogVib.h"
#include "game/ui/TogVol.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIResource.h"
#include "tests/game/ui/UiRig.h"

namespace {

using engine::StoredSettings;

// The icon path follows from the name: "Coins" gives icons/Coins.png, which the first-update test
// expects on the counter.
ResourcesTypes WidgetResource(const std::string& name) {
    ResourcesTypes resource;
    resource.name = name;
    resource.icon = engine::Sprite("icons/" + name + ".png");
    return resource;
}

// The screen rig with the resources (coins have their own add button picture)
// and a canvas for the widgets.
struct WidgetRig : UiRig {
    // DataManager is given the address of this table, so it has to live until the destructor has
    // replaced that pointer with null.
    ResourcesData resourcesData;
    engine::GameObject* canvas = nullptr;

    WidgetRig() {
        resourcesData.Ressources = {WidgetResource("Coins"), WidgetResource("Gems"), WidgetResource("XP")};
        resourcesData.Ressources[0].customAddBtn = true;
        resourcesData.Ressources[0].AddBtn = engine::Sprite("icons/AddCoins.png");
        // Comes before ResourcesManager is created, so the resource table is there when that
        // manager wakes.
        DataManager::Initialize(nullptr, &resourcesData, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        engine::Scene& scene = engine.scene();
        engine::Scene::Batch batch(scene);
        scene.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
        // Unlike the canvases from MakeCanvas this one stays active, so the widgets run without
        // ScreenManager opening anything.
        canvas = &scene.CreateObject("Widget Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Runs before the members and the UiRig base are destroyed. DataManager therefore lets go of
    // resourcesData while it still exists, and the scene is torn down with the tables already
    // empty.
    ~WidgetRig() { DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}); }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        object.AddComponent<engine::UiRect>();
        return object;
    }

    // A counter with its text, icon and an add button that starts hidden.
    UIResource& Counter(ResourceType type, const std::string& name) {
        engine::GameObject& object = Child(*canvas, name);
        // The fields below are filled in after the component is added; that is early enough,
        // because the counter initialises on the next frame.
        UIResource& counter = object.AddComponent<UIResource>();
        counter.resourceType = type;
        counter.resourceText = &Child(object, "Amount").AddComponent<engine::UiText>();
        counter.resourceIcon = &Child(object, "Icon").AddComponent<engine::UiImage>();
        engine::GameObject& add = Child(object, "Add");
        add.AddComponent<engine::UiImage>().sprite = engine::Sprite("icons/Plus.png");
        counter.ButtonAdd = &add.AddComponent<engine::Button>();
        // Starting inactive, a button found active later must have been switched on by an update.
        add.SetActive(false);
        return counter;
    }
};

float TextScale(const UIResource& counter) { return counter.resourceText->transform().localScale().x; }

TEST(UIResource, ShowsTheAmountInTheInterfaceFormat) {
    struct Case {
        float amount;
        const char* text;
    };
    // Below a thousand the number stands as it is; above, it is divided and given two decimals:
    // 1500 / 1000 is 1.50K and 2500000 / 1000000 is 2.50M.
    const Case cases[] = {{0.0f, "0"}, {999.0f, "999"}, {1500.0f, "1.50K"}, {2500000.0f, "2.50M"}};
    WidgetRig ui;
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");
    ui.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No frame is stepped before the check, so the text has to change within the SetAmount
        // call.
        ResourcesManager::SetAmount(ResourceType::Coins, c.amount);
        EXPECT_EQ(coins.resourceText->text, c.text);
    }
    const std::string before = coins.resourceText->text;
    ResourcesManager::SetAmount(ResourceType::Gems, 7.0f);
    EXPECT_EQ(coins.resourceText->text, before) << "another resource's change leaves the text";
}

TEST(UIResource, FirstUpdateShowsIconAndAmountWithoutBouncing) {
    WidgetRig ui;
    // Goes straight to storage, so the amount is waiting when ResourcesManager wakes and the
    // counter's first update has something to show.
    StoredSettings::SetFloat(StoredKeys::ResourceAmount("Coins"), 1500.0f);  // before the first frame
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");
    EXPECT_FALSE(coins.isInit);
    ui.Frames(1);
    EXPECT_TRUE(coins.isInit);
    EXPECT_EQ(coins.resourceText->text, "1.50K");
    EXPECT_EQ(coins.resourceIcon->sprite, engine::Sprite("icons/Coins.png"));
    EXPECT_FLOAT_EQ(TextScale(coins), 1.0f);
    // A bounce begun by the first update would still raise the scale here.
    ui.Frames(2);
    EXPECT_FLOAT_EQ(TextScale(coins), 1.0f) << "the first update does not bounce";
}

TEST(UIResource, ALaterChangeBouncesTheTextAndSettlesAtScaleOne) {
    WidgetRig ui;
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");
    ui.Frames(1);
    ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
    EXPECT_FLOAT_EQ(TextScale(coins), 1.4f) << "the bounce's top is reached at once";
    // One frame into the bounce the scale must lie strictly between its top and rest.
    ui.Frames(1);
    EXPECT_GT(TextScale(coins), 1.0f);
    EXPECT_LT(TextScale(coins), 1.4f);
    ui.Seconds(0.2);
    EXPECT_FLOAT_EQ(TextScale(coins), 1.0f);

    // A change in the middle of a bounce starts a new one from rest, not from the raised scale.
    ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
    ui.Frames(1);
    ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
    // Applying the bounce to a scale that is still raised would give more than 1.4.
    EXPECT_FLOAT_EQ(TextScale(coins), 1.4f);
    ui.Seconds(0.2);
    EXPECT_FLOAT_EQ(TextScale(coins), 1.0f);

    coins.hasBounce = false;
    ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
    EXPECT_FLOAT_EQ(TextScale(coins), 1.0f);
    // Four additions of 5 have been made; the last one, without a bounce, still updates the text.
    EXPECT_EQ(coins.resourceText->text, "20");
}

TEST(UIResource, HideIfNullHidesAtZeroAndReturnsWhenTheAmountRises) {
    WidgetRig ui;
    UIResource& gems = ui.Counter(ResourceType::Gems, "Gems");
    gems.hideIfNull = true;
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");  // without the flag: always shown
    ui.Frames(1);
    // Counter adds neither of these components, so they have to come with UIResource. The pointers
    // are read again after later changes, so showing and hiding must work on the same two
    // components.
    const auto* group = gems.GetComponent<engine::CanvasGroup>();
    const auto* element = gems.GetComponent<engine::LayoutElement>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(element->ignoreLayout) << "out of the layout";
    EXPECT_FALSE(gems.IsShown());
    EXPECT_TRUE(coins.IsShown());

    // The amount goes from 0 to 3 and back to 0, so both directions are checked without stepping a
    // frame.
    ResourcesManager::AddResources(ResourceType::Gems, 3.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(element->ignoreLayout);
    EXPECT_TRUE(gems.IsShown());

    ResourcesManager::SetAmount(ResourceType::Gems, 0.0f);
    EXPECT_FALSE(gems.IsShown());
}

TEST(UIResource, TheAddButtonShowsAfterAnyChangeUnlessForcedHidden) {
    WidgetRig ui;
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");
    UIResource& gems = ui.Counter(ResourceType::Gems, "Gems");
    UIResource& xp = ui.Counter(ResourceType::XP, "XP");
    // Set before the first frame because the first update already shows the add buttons.
    xp.forceHideAddButton = true;
    ui.Frames(1);
    EXPECT_TRUE(coins.ButtonAdd->gameObject().activeSelf());
    EXPECT_TRUE(gems.ButtonAdd->gameObject().activeSelf());
    EXPECT_FALSE(xp.ButtonAdd->gameObject().activeSelf());
    const auto addPicture = [](const UIResource& counter) {
        return counter.ButtonAdd->GetComponent<engine::UiImage>()->sprite;
    };
    EXPECT_EQ(addPicture(coins), engine::Sprite("icons/AddCoins.png")) << "coins have their own picture";
    EXPECT_EQ(addPicture(gems), engine::Sprite("icons/Plus.png"));

    // Hidden by hand to prove that a change of coins brings it back: a counter refreshes its add
    // button on any resource's change, though its text follows its own type only.
    gems.ButtonAdd->gameObject().SetActive(false);
    ResourcesManager::AddResources(ResourceType::Coins, 1.0f);  // a change of another type
    EXPECT_TRUE(gems.ButtonAdd->gameObject().activeSelf());
    EXPECT_FALSE(xp.ButtonAdd->gameObject().activeSelf());
}

// A button of 200 x 100 canvas units at the top left, and what it told.
struct ButtonRig : WidgetRig {
    UIButton* button = nullptr;
    std::vector<std::string> heard;

    ButtonRig() {
        // Without the batch the button could wake before scaleFx and scaleRatio are set.
        engine::Scene::Batch batch(engine.scene());  // wakes with the fields set, as content does
        engine::GameObject& object = Child(*canvas, "Press Me");
        auto& rect = *object.GetComponent<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        // With anchors and pivot at the corner, the button covers 100 to 300 across and 100 to 200
        // down, which leaves the corner free for releasing the pointer elsewhere.
        rect.offset = {100.0f, 100.0f};
        rect.size = {200.0f, 100.0f};
        object.AddComponent<engine::UiImage>();
        // A starting scale other than 1 separates going back to the original scale from resetting
        // to 1. Pressed, the button has 2 * 0.8 = 1.6.
        object.transform().SetLocalScale(engine::Vec3(2.0f));
        button = &object.AddComponent<UIButton>();
        button->scaleFx = true;
        button->scaleRatio = 0.8f;
        // The three handlers write to one list, so the tests can compare the order of the calls.
        // They capture this, so the rig must not be moved.
        button->OnMouseDown += [this](UIButton&) { heard.push_back("down"); };
        button->OnMouseUp += [this](UIButton&) { heard.push_back("up"); };
        button->OnMouseClick += [this](UIButton&) { heard.push_back("click"); };
    }

    // Asks the layout for the rectangle at the current screen size, so the pointer hits the button
    // whatever the canvas scaling.
    engine::Vec2 Centre() {
        const engine::ScreenRect area = button->GetComponent<engine::UiRect>()->Rect(engine.platform().ScreenSize());
        return (area.min + area.max) * 0.5f;
    }
    // The injected pointer takes effect in the engine step that follows, so one call stands for
    // one frame of input.
    void Pointer(engine::Vec2 point, bool down) {
        engine::Input::InjectPointer(point, down);
        engine.Step();
    }
    float Scale() const { return button->transform().localScale().x; }
};

TEST(UIButton, PressScalesItDownAndAClickReleasesItBackToItsScale) {
    ButtonRig ui;
    ui.Frames(1);
    ui.Pointer(ui.Centre(), true);
    EXPECT_EQ(ui.heard, (std::vector<std::string>{"down"}));
    EXPECT_FLOAT_EQ(ui.Scale(), 1.6f) << "scaleRatio times the scale it started with";
    ui.Pointer(ui.Centre(), false);
    // The click is told before the release, so a click handler runs ahead of the up handlers.
    EXPECT_EQ(ui.heard, (std::vector<std::string>{"down", "click", "up"}));
    EXPECT_FLOAT_EQ(ui.Scale(), 2.0f);

    ui.heard.clear();
    ui.Pointer(ui.Centre(), true);
    // Released outside, the button still tells up and regains its scale, but there is no click.
    ui.Pointer({5.0f, 5.0f}, false);  // let go elsewhere
    EXPECT_EQ(ui.heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(ui.Scale(), 2.0f);

    ui.heard.clear();
    // Press gives the whole sequence at once, with no pointer and no frame.
    EXPECT_TRUE(ui.button->Press());
    EXPECT_EQ(ui.heard, (std::vector<std::string>{"down", "click", "up"}));
}

TEST(UIButton, NotInteractableItTellsNothingAndKeepsItsScale) {
    ButtonRig ui;
    ui.Frames(1);
    ui.button->interactable = false;
    // Both ways in are tried, the pointer and the direct calls; interactable has to stop each of
    // them.
    ui.Pointer(ui.Centre(), true);
    ui.Pointer(ui.Centre(), false);
    ui.button->Down();
    ui.button->Click();
    ui.button->Up();
    EXPECT_FALSE(ui.button->Press());
    EXPECT_TRUE(ui.heard.empty());
    EXPECT_FLOAT_EQ(ui.Scale(), 2.0f);
}

TEST(UIButton, WithoutScaleFxItTellsButKeepsItsScale) {
    ButtonRig ui;
    ui.button->scaleFx = false;
    ui.Frames(1);
    ui.Pointer(ui.Centre(), true);
    EXPECT_FLOAT_EQ(ui.Scale(), 2.0f);
    ui.Pointer(ui.Centre(), false);
    EXPECT_EQ(ui.heard, (std::vector<std::string>{"down", "click", "up"}));
}

TEST(UIButton, EnablingRestoresTheScaleItWasCreatedWith) {
    ButtonRig ui;
    ui.Frames(1);
    ui.Pointer(ui.Centre(), true);  // held down, scaled
    // The button is switched off while held and no release is sent, so enabling alone must bring
    // the scale from 1.6 back to 2.
    ui.button->gameObject().SetActive(false);
    ui.button->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ui.Scale(), 2.0f);
}

// What each switch flips, for the tests that both switches share.
template <class Switch>
struct SwitchKind;
template <>
struct SwitchKind<TogVib> {
    // The traits let one typed test serve both switches: the key reaches the raw stored value,
    // while On asks StorageManager how it reads that value.
    static constexpr std::string_view key = StoredKeys::HapticsOn;
    static bool On() { return StorageManager::Instance()->HapticsOn(); }
};
template <>
struct SwitchKind<TogVol> {
    static constexpr std::string_view key = StoredKeys::SoundOn;
    static bool On() { return StorageManager::Instance()->SoundOn(); }
};

// A switch with its own button and image; `stored`, when given, is the
// setting stored before the switch wakes.
template <class Switch>
struct SwitchRig : WidgetRig {
    Switch* toggle = nullptr;
    engine::Button* button = nullptr;
    engine::UiImage* image = nullptr;

    explicit SwitchRig(std::optional<int> stored = std::nullopt) {
        // With no value given the key is left unwritten, which is how the tests reach the default.
        if (stored) StoredSettings::SetInt(SwitchKind<Switch>::key, *stored);
        engine::Scene::Batch batch(engine.scene());
        engine::GameObject& object = Child(*canvas, "Switch");
        image = &object.AddComponent<engine::UiImage>();
        button = &object.AddComponent<engine::Button>();
        toggle = &object.AddComponent<Switch>();
        toggle->m_ButtonSprite = image;
        toggle->m_Button = button;
        toggle->m_OnSprite = engine::Sprite("icons/On.png");
        toggle->m_OffSprite = engine::Sprite("icons/Off.png");
    }
    // Compared with two different sprites, so an image that was never given one counts as neither
    // on nor off.
    bool ShowsOn() const { return image->sprite == toggle->m_OnSprite; }
    bool ShowsOff() const { return image->sprite == toggle->m_OffSprite; }
};

// The fixture is empty because each test builds its own SwitchRig and chooses the stored value
// there.
template <class Switch>
class SwitchTest : public ::testing::Test {};
using Switches = ::testing::Types<TogVib, TogVol>;
TYPED_TEST_SUITE(SwitchTest, Switches);

TYPED_TEST(SwitchTest, AClickFlipsTheStoredSettingAndTheSpriteFollows) {
    SwitchRig<TypeParam> ui;
    const std::string_view key = SwitchKind<TypeParam>::key;
    ui.Frames(1);
    EXPECT_TRUE(SwitchKind<TypeParam>::On()) << "on when never stored";
    EXPECT_TRUE(ui.ShowsOn());

    ui.button->onClick.Raise();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(StoredSettings::GetInt(key, -1), 0);
    EXPECT_TRUE(ui.ShowsOff());
    ui.button->onClick.Raise();
    EXPECT_EQ(StoredSettings::GetInt(key, -1), 1);
    EXPECT_TRUE(ui.ShowsOn());
}

TYPED_TEST(SwitchTest, EnablingShowsTheStoredSetting) {
    SwitchRig<TypeParam> ui(0);
    ui.Frames(1);
    EXPECT_TRUE(ui.ShowsOff());
    // A plain nonzero check would take 2 for on, so the switch must still show off after it is
    // enabled again.
    StoredSettings::SetInt(SwitchKind<TypeParam>::key, 2);  // only exactly 1 is on
    ui.toggle->gameObject().SetActive(false);
    ui.toggle->gameObject().SetActive(true);
    EXPECT_TRUE(ui.ShowsOff());
}

TYPED_TEST(SwitchTest, DisablingRemovesEveryClickListenerOfItsButton) {
    SwitchRig<TypeParam> ui;
    ui.Frames(1);
    int others = 0;
    // This listener does not belong to the switch, yet disabling the switch removes it as well.
    // Whatever else listens to the same button has to subscribe again afterwards.
    ui.button->onClick += [&] { ++others; };
    ui.toggle->SetEnabled(false);
    ui.button->onClick.Raise();
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(SwitchKind<TypeParam>::On()) << "the disabled switch flipped nothing";

    ui.toggle->SetEnabled(true);
    // Two listeners would flip the setting twice on one click and leave it unchanged, so each of
    // these clicks must invert it.
    ui.button->onClick.Raise();
    EXPECT_FALSE(SwitchKind<TypeParam>::On()) << "enabled again, it listens once more";
    ui.button->onClick.Raise();
    EXPECT_TRUE(SwitchKind<TypeParam>::On()) << "one listener, not two";
}

TEST(TogVol, TheListenerHearsNothingWhileSoundIsOff) {
    // Starting from a stored 0, the volume must already be 0 before any click; the two clicks then
    // take it to 1 and back.
    SwitchRig<TogVol> ui(0);
    ui.Frames(1);
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 0.0f) << "set when enabled";
    ui.button->onClick.Raise();
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 1.0f);
    ui.button->onClick.Raise();
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 0.0f);
}

TEST(TogVib, LeavesTheListenerAlone) {
    SwitchRig<TogVib> ui;
    ui.Frames(1);
    // The sound switch sets 0 or 1, so a volume of 0.5 would reveal any interference.
    engine::Audio::SetListenerVolume(0.5f);
    ui.button->onClick.Raise();
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 0.5f);
    EXPECT_TRUE(StorageManager::Instance()->SoundOn());
}

// Two tabs of the bottom menu, each with its icon, lock and selection marker.
struct MenuRig : WidgetRig {
    HUDBottomMenuSelection* mainMap = nullptr;
    HUDBottomMenuSelection* other = nullptr;
    // Keeps one entry for each raise of the event, so tests can check how often it came as well as
    // for which tab.
    std::vector<HUDBottomMenuSelection*> selected;

    MenuRig() {
        engine::Scene::Batch batch(engine.scene());
        mainMap = &Tab(eHudBottomSelectionType::MainMap, "Map Tab");
        other = &Tab(eHudBottomSelectionType::Other, "Other Tab");
        // Subscribed before the first frame, in time to hear the main map select itself.
        HUDBottomMenuSelection::OnMenuItemSelected += engine::Bind(this, &MenuRig::Selected);
    }
    // The event is static and would otherwise keep calling a destroyed rig. A fresh Bind with the
    // same object and method is enough to remove the earlier one.
    ~MenuRig() { HUDBottomMenuSelection::OnMenuItemSelected -= engine::Bind(this, &MenuRig::Selected); }

    HUDBottomMenuSelection& Tab(eHudBottomSelectionType type, const std::string& name) {
        engine::GameObject& object = Child(*canvas, name);
        object.AddComponent<engine::UiImage>();
        // The rig does not set m_Button, yet the tests use it, so the tab has to find this button
        // itself.
        object.AddComponent<engine::Button>();
        auto& tab = object.AddComponent<HUDBottomMenuSelection>();
        tab.menuType = type;
        // Given to the tab and not to the image, so a test that finds it on the image knows the
        // tab put it there.
        tab._menuIconSprite = engine::Sprite("icons/" + name + ".png");
        tab._menuIcon = &Child(object, "Icon").AddComponent<engine::UiImage>();
        tab._lockIcon = &Child(object, "Lock");
        tab._selectionIndicator = &Child(object, "Selected");
        return tab;
    }
    void Selected(HUDBottomMenuSelection* item) { selected.push_back(item); }

    // The lock and the marker are whole objects read by their active state, while the icon is a
    // component read by its enabled flag.
    static bool LockShows(const HUDBottomMenuSelection& tab) { return tab._lockIcon->activeSelf(); }
    static bool IconShows(const HUDBottomMenuSelection& tab) { return tab._menuIcon->enabled(); }
    static bool MarkedSelected(const HUDBottomMenuSelection& tab) { return tab._selectionIndicator->activeSelf(); }
};

TEST(HUDBottomMenuSelection, AnOtherTabWithNoStoredKeyIsLocked) {
    MenuRig ui;
    int clicked = 0;
    engine::Delegate<void()> counter = [&] { ++clicked; };
    ui.other->OnButtonClickedEvent += counter;
    ui.Frames(1);
    EXPECT_TRUE(MenuRig::LockShows(*ui.other));
    EXPECT_FALSE(MenuRig::IconShows(*ui.other));
    EXPECT_FALSE(ui.other->m_Button->interactable);
    EXPECT_FALSE(ui.other->IsUnlocked());

    // Both the direct selection and the click have to be refused while the tab is locked.
    ui.other->Select();
    ui.other->ButtonClicked();
    EXPECT_FALSE(ui.other->isSelected);
    EXPECT_EQ(clicked, 0) << "a locked tab's click does nothing";
    EXPECT_TRUE(ui.mainMap->isSelected);
}

TEST(HUDBottomMenuSelection, TheMainMapIsUnlockedAndSelectsItselfAtTheFirstFrame) {
    MenuRig ui;
    ui.Frames(1);
    EXPECT_FALSE(MenuRig::LockShows(*ui.mainMap));
    EXPECT_TRUE(MenuRig::IconShows(*ui.mainMap));
    EXPECT_EQ(ui.mainMap->_menuIcon->sprite, engine::Sprite("icons/Map Tab.png"));
    EXPECT_TRUE(ui.mainMap->m_Button->interactable);
    EXPECT_TRUE(ui.mainMap->isSelected);
    EXPECT_TRUE(MenuRig::MarkedSelected(*ui.mainMap));
    EXPECT_FLOAT_EQ(ui.mainMap->_menuIcon->color.a, 1.0f);
    EXPECT_FALSE(MenuRig::MarkedSelected(*ui.other));
    // Two tabs woke on this frame, but the event must have been raised once, for the main map.
    EXPECT_EQ(ui.selected, (std::vector<HUDBottomMenuSelection*>{ui.mainMap}));
    // The stored key is "MenuUnlocked" followed by the tab's type; the main map is open without
    // one.
    EXPECT_FALSE(StoredSettings::HasKey("MenuUnlockedMainMap")) << "nothing is stored for it";
}

TEST(HUDBottomMenuSelection, UnlockingStoresTheKeyAndSelectingDeselectsTheOther) {
    MenuRig ui;
    ui.Frames(1);
    // The stored key, the lock and the button must all change within this call, since no frame
    // follows.
    ui.other->Unlock();
    EXPECT_EQ(StoredSettings::GetInt("MenuUnlockedOther", 0), 1);
    EXPECT_FALSE(MenuRig::LockShows(*ui.other));
    EXPECT_TRUE(ui.other->m_Button->interactable);

    ui.other->m_Button->onClick.Raise();  // the tab's click
    EXPECT_TRUE(ui.other->isSelected);
    EXPECT_TRUE(MenuRig::MarkedSelected(*ui.other));
    EXPECT_FALSE(ui.mainMap->isSelected);
    EXPECT_FALSE(MenuRig::MarkedSelected(*ui.mainMap));
    // A tab that loses the selection has its icon dimmed to 0.7; the selected one is drawn at full
    // alpha.
    EXPECT_FLOAT_EQ(ui.mainMap->_menuIcon->color.a, 0.7f);
    EXPECT_FLOAT_EQ(ui.other->_menuIcon->color.a, 1.0f);
    EXPECT_EQ(ui.selected.back(), ui.other);
}

TEST(HUDBottomMenuSelection, AStoredKeyUnlocksTheTabAtTheFirstFrame) {
    MenuRig ui;
    // The tabs already exist here but have not woken, so the key is still read in time.
    StoredSettings::SetInt("MenuUnlockedOther", 1);
    ui.Frames(1);
    EXPECT_TRUE(ui.other->IsUnlocked());
    EXPECT_FALSE(MenuRig::LockShows(*ui.other));
    EXPECT_TRUE(MenuRig::IconShows(*ui.other));
    EXPECT_FALSE(ui.other->isSelected) << "only the main map selects itself";
}

TEST(HUDBottomMenuSelection, AllMenuItemsHoldsExactlyTheEnabledTabs) {
    using Items = std::vector<HUDBottomMenuSelection*>;
    // The list holds handles, so their raw pointers are copied out for comparison. The comparison
    // covers order as well as content.
    const auto items = [] {
        Items live;
        for (const auto& item : HUDBottomMenuSelection::allMenuItems) live.push_back(item.get());
        return live;
    };
    {
        // The inner scope destroys the rig and its scene, so the static list can be checked once
        // they are gone.
        MenuRig ui;
        ui.Frames(1);
        EXPECT_EQ(items(), (Items{ui.mainMap, ui.other}));
        ui.other->gameObject().SetActive(false);
        EXPECT_EQ(items(), (Items{ui.mainMap}));
        ui.other->gameObject().SetActive(true);
        // The tab enabled last stands behind the main map again.
        EXPECT_EQ(items(), (Items{ui.mainMap, ui.other}));

        // A disabled tab hears no selection.
        ui.other->Unlock();
        ui.other->Select();
        ui.other->SetEnabled(false);
        // Selecting the main map normally deselects the other tab, as an earlier test shows. Here
        // the other tab is disabled and misses the event, so it stays marked as selected.
        ui.mainMap->Select();
        EXPECT_TRUE(ui.other->isSelected);
    }
    EXPECT_TRUE(HUDBottomMenuSelection::allMenuItems.empty()) << "the scene's end takes them all away";
}

TEST(WidgetsDump, ListsTheCountersOnShowAndTheStoredSwitches) {
    WidgetRig ui;
    UIResource& coins = ui.Counter(ResourceType::Coins, "Coins");
    UIResource& gems = ui.Counter(ResourceType::Gems, "Gems");
    gems.hideIfNull = true;
    ui.Frames(1);
    ResourcesManager::SetAmount(ResourceType::Coins, 1500.0f);
    // The dump is a snapshot, so it has to be taken again after each change to the scene.
    engine::Json section = engine::Automation::Dump()["ui"];
    EXPECT_EQ(section["resources"], engine::Json::parse(R"([{"type": "Coins", "text": "1.50K"}])"))
        << "the gems counter hides at 0";
    // Reading a missing key of a non-const JSON object yields null, so this holds whether the
    // entry is absent or null.
    EXPECT_TRUE(section["switches"].is_null()) << "no switch in the scene";
    // With its object inactive the last counter leaves the dump too, and the entry becomes an
    // empty array, not null.
    coins.gameObject().SetActive(false);
    EXPECT_EQ(engine::Automation::Dump()["ui"]["resources"], engine::Json::array());

    // One sound switch, without button or image, is enough for the dump to report both settings.
    // Sound was never stored and so counts as on; haptics comes from the 0 stored below.
    ui.Child(*ui.canvas, "Sound").AddComponent<TogVol>();
    StoredSettings::SetInt(StoredKeys::HapticsOn, 0);
    section = engine::Automation::Dump()["ui"];
    EXPECT_EQ(section["switches"], engine::Json::parse(R"({"sound": true, "haptics": false})"));
}

TEST(WidgetsDriver, ToggleCallsFlipTheSwitchesAndTheirSprites) {
    SwitchRig<TogVol> ui;
    ui.Frames(1);
    // Calls are looked up by name and give a null pointer when unknown, hence the checks before
    // they are run.
    const engine::Automation::CallInfo* sound = engine::Automation::FindCall("UI.ToggleSound");
    const engine::Automation::CallInfo* haptics = engine::Automation::FindCall("UI.ToggleHaptics");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(haptics, nullptr);

    // Run returns an error text, and an empty one means success.
    EXPECT_EQ(sound->Run(engine::Json::array()), "");
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::SoundOn, -1), 0);
    // The call must update the switch on screen and the listener's volume along with the stored
    // value.
    EXPECT_TRUE(ui.ShowsOff());
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 0.0f);

    EXPECT_EQ(haptics->Run(engine::Json::array()), "");
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::HapticsOn, -1), 0) << "without a haptics switch too";
    // Flipping haptics must leave the sound setting as the call before it left it.
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::SoundOn, -1), 0);
    EXPECT_NE(sound->Run(engine::Json::array({1})), "") << "takes no arguments";
}

}  // namespace
