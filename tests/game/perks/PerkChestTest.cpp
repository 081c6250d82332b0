#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/perks/ChestSelect.h"
#include "game/perks/PerkChest.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerksData.h"
#include "game/ui/FloatingText.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/perks/ShippedContent.h"

namespace {

using engine::Vec3;

const engine::AudioClip kOpenSound{"sounds/ChestOpen.wav"};

// A lucky room in play with the shipped perk catalogue, a chest at the origin
// whose lid sits on a hinge tilted a little, a stand-in for the perk choice
// screen, and the player waiting 5 m away.
class ChestRoom : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = EngineOnShippedContent();
        engine::Content& content = *engine_->Find<engine::Content>();
        perks = content.Load<PerksData>("data/perks/PerksData.json");
        ASSERT_TRUE(perks);
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, perks, nullptr, nullptr, {}, {});
        // With nothing on offer the chest would open empty, and the tests that wait for a choice
        // would fail for the wrong reason.
        ASSERT_FALSE(perks->GetAvailablePerks().empty());

        engine::Scene& scene = engine_->scene();
        game = GameManager::Instance();
        // This must be in the scene before AddChoiceScreen is called, which looks up the screen
        // manager that comes with it.
        scene.CreateObject("UIManager").AddComponent<UIManager>();
        engine::GameObject& sound = scene.CreateObject("SoundManager");
        SoundManager& sounds = sound.AddComponent<SoundManager>();
        sounds.MusicSource = &sound.AddComponent<engine::AudioSource>();
        sounds.SoundEffects.Set(eSounds::Buy, SoundData{engine::AudioClip("sounds/Buy.wav"), 0.5f});

        rooms = &scene.CreateObject("RoomManager").AddComponent<RoomManager>();
        // These handlers feed the counters that let the tests tell one completion, pause or resume
        // from several; the game state alone could not show a repeat.
        RoomManager::OnRoomCompleted += [this](RoomData*) { ++completions; };
        GameManager::OnLevelPaused += [this] { ++pauses; };
        GameManager::OnLevelResume += [this] { ++resumes; };

        engine::GameObject& chestObject = scene.CreateObject("Chest");
        chestObject.AddComponent<engine::BoxCollider>().size = Vec3(1.2f, 1.0f, 1.0f);
        chestObject.AddComponent<engine::AudioSource>();
        engine::GameObject& hinge = scene.CreateObject("Hinge", &chestObject.transform());
        // The lid starts away from zero so that the tests can tell turning from its own closed
        // angles apart from turning to a fixed angle.
        hinge.transform().SetLocalEulerAngles(Vec3(10.0f, 20.0f, 0.0f));
        chest = &chestObject.AddComponent<PerkChest>();
        chest->chestLid = &hinge;
        chest->openSound = kOpenSound;
        chest->emptyText = content.LoadTemplate("templates/ui/FloatingText.json");

        player = &scene.CreateObject("Player");
        player->SetTag("Player");
        player->AddComponent<engine::CapsuleCollider>();
        player->transform().SetPosition(Vec3(5, 0, 0));
        // By the end of this step the chest has read its lid's angles and made its collider a
        // trigger; the first test checks both without stepping again.
        engine_->Step();

        room = std::make_unique<RoomData>();
        room->roomId = "lucky-1";
        room->roomType = RoomType::Lucky;
        // The state is set to Playing before the room starts, so a later Paused can only come from
        // what the test does.
        game->SetGameState(GameStates::Playing);
        rooms->SetupRoom(room.get());
        rooms->StartRoom();
    }
    void TearDown() override {
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        // The pause flag and the time scale are static, so a test that ends paused or at half
        // speed would otherwise pass that on to the next one.
        GameManager::isGamePause = false;
        engine::Time::SetScale(1.0f);
    }

    // A stand-in for the choice screen, which pauses nothing itself and closes
    // once a perk is chosen.
    ScreenBase& AddChoiceScreen() {
        engine::Scene& scene = engine_->scene();
        ScreenManager& screens = *ScreenManager::Instance();  // the one the interface manager made
        engine::GameObject& object = scene.CreateObject("Perk Selection Screen");
        // Inactive before the component is added, so the screen is not showing until the chest
        // asks for it.
        object.SetActive(false);
        ScreenBase& screen = object.AddComponent<ScreenBase>();
        screen.m_Screen = eScreen::PerkSelectionScreen;
        // Because the screen leaves the game running, the pauses the tests count are the chest's
        // own.
        screen.m_pauseGame = false;
        screen.m_OpenEffects = screen.m_CloseEffects = ScreenEffectOptions::None;
        // The screen manager finds its screens through these groups; left out of them, this one
        // would not be found when the chest asks for it.
        screens.canvasScreenGroups.push_back({{}, {&screen}});
        // Stands for the player's tap: raising the event in a test both tells the chest and closes
        // this screen.
        PerkSelectionScreen::OnPerkSelected += [&screen](PerkType) { screen.CloseScreen(); };
        return screen;
    }

    // Each step advances the clock by a sixtieth of a second before scaling, so 60 frames make one
    // second of game time at normal speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    void WalkIn() {
        player->transform().SetPosition(Vec3(0, 0, 0));
        // The step lets physics notice the overlap, so the chest has already reacted when this
        // returns. It also means that walking in uses up one frame.
        engine_->Step();
    }
    void WalkOut() {
        player->transform().SetPosition(Vec3(5, 0, 0));
        engine_->Step();
    }
    // From walking in to open and waiting: the lid's second and the frame that lands it.
    void OpenFully() {
        WalkIn();
        // The lid lands on the 60th frame after WalkIn, as the easing test shows, so 61 leaves one
        // frame to spare.
        Frames(61);
    }
    int Plays(const std::string& clip) const {
        int count = 0;
        // Each comparison adds 0 or 1, and the whole history is searched, so an expected 1 means
        // once since the engine was made.
        for (const auto& played : engine_->Get<engine::AudioDevice>().history()) count += played.clip == clip;
        return count;
    }
    engine::Transform& Lid() const { return chest->chestLid->transform(); }
    bool LidAt(const Vec3& angles) const {
        // Rotations are compared rather than angle triples, because different triples can describe
        // the same rotation.
        return engine::SameRotation(Lid().localRotation(), engine::FromEuler(angles), 1e-6f);
    }
    // How far the lid has turned from closed, in degrees.
    float LidOpening() const {
        const Vec3 closed = engine::FromEuler(chest->originalRotation) * engine::kForward;
        const Vec3 now = Lid().localRotation() * engine::kForward;
        // Rounding can push the dot product of two nearly equal directions slightly past 1, where
        // acos gives NaN; the clamp keeps a closed lid at 0 degrees.
        return glm::degrees(std::acos(std::clamp(glm::dot(closed, now), -1.0f, 1.0f)));
    }
    // A fresh room, for one row of a table.
    void Restart() {
        TearDown();
        // The old engine must go before SetUp runs: assigning the new one over it would build the
        // second engine while the first still lived.
        engine_.reset();
        // SetUp does not clear these, so without this line each row would count on from the one
        // before.
        completions = pauses = resumes = 0;
        SetUp();
    }

    // Owns the scene that the raw pointers below refer to. Restart replaces it, so a reference a
    // test took earlier, such as the one from AddChoiceScreen, is no longer valid afterwards.
    std::unique_ptr<engine::Engine> engine_;
    PerksData* perks = nullptr;
    GameManager* game = nullptr;
    RoomManager* rooms = nullptr;
    PerkChest* chest = nullptr;
    engine::GameObject* player = nullptr;
    // Owned here because the room manager is given a raw pointer; it has to stay alive while the
    // room is in play.
    std::unique_ptr<RoomData> room;
    int completions = 0, pauses = 0, resumes = 0;
};

TEST_F(ChestRoom, StartingTakesTheLidAnglesAndMakesItsColliderATrigger) {
    EXPECT_TRUE(chest->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(chest->triggerCollider.get(), chest->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(chest->originalRotation.x, 10.0f, 1e-3f);
    EXPECT_NEAR(chest->originalRotation.y, 20.0f, 1e-3f);
    // The closed angles are (10, 20, 0), so the open ones are (-80, 20, 0).
    EXPECT_EQ(chest->targetRotation, chest->originalRotation - Vec3(90, 0, 0)) << "90 degrees off x, the rest kept";
    EXPECT_EQ(chest->currentTargetRotation, chest->originalRotation);
    EXPECT_EQ(chest->audioSource.get(), chest->GetComponent<engine::AudioSource>()) << "its own source by default";
}

TEST_F(ChestRoom, ThePlayerWalkingInOpensItOnceAndPausesTheGameAtOnce) {
    AddChoiceScreen();
    // The zombie is given no position and so stands at the chest's own spot; its tag is what keeps
    // the chest shut.
    engine::GameObject& zombie = engine_->scene().CreateObject("Zombie");
    zombie.SetTag("Enemy");
    zombie.AddComponent<engine::CapsuleCollider>();
    Frames(2);
    EXPECT_FALSE(chest->isOpening) << "another tag does nothing";
    EXPECT_EQ(game->GameState(), GameStates::Playing);

    WalkIn();
    EXPECT_TRUE(chest->isOpening);
    EXPECT_FALSE(chest->isOpen);
    EXPECT_EQ(game->GameState(), GameStates::Paused);
    EXPECT_TRUE(GameManager::isGamePause);
    EXPECT_EQ(Plays(kOpenSound.path()), 1);

    Frames(20);
    WalkOut();
    WalkIn();  // a second entry while opening
    // Since the opening began, 20 + 1 + 1 + 39 = 61 frames have run, enough for the lid. Had the
    // second entry restarted it, only 39 of the 60 frames needed would have passed.
    Frames(39);
    EXPECT_TRUE(LidAt(chest->targetRotation)) << "the first opening ran on, unrestarted";
    EXPECT_TRUE(chest->isOpen);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Plays(kOpenSound.path()), 1);
    EXPECT_EQ(Plays("sounds/Buy.wav"), 1);
}

TEST_F(ChestRoom, TheLidEasesOpenOverItsDurationInGameTimeThenTheChoiceIsAskedFor) {
    const ScreenBase& screen = AddChoiceScreen();
    WalkIn();
    // 29 of 60 frames is just short of half way. The wide band around 45 degrees checks that the
    // lid is partly open without fixing the shape of the easing.
    Frames(29);
    const float halfway = LidOpening();
    EXPECT_GT(halfway, 30.0f);
    EXPECT_LT(halfway, 60.0f);
    EXPECT_FALSE(chest->IsWaitingForSelection()) << "not before the lid is open";
    EXPECT_FALSE(screen.IsOpen());
    // The chest must start listening only once its lid is open; listening from the start would
    // complete the room here.
    PerkSelectionScreen::OnPerkSelected.Raise(PerkType::BetterShoes);
    EXPECT_EQ(completions, 0) << "a choice made elsewhere meanwhile is not the chest's";

    // 29 + 30 = 59 frames, one short of a second, so the single step after these checks is the one
    // that lands the lid.
    Frames(30);
    EXPECT_FALSE(chest->isOpen) << "one frame short of the second";
    EXPECT_FALSE(chest->IsWaitingForSelection());
    engine_->Step();
    EXPECT_TRUE(LidAt(chest->targetRotation));
    EXPECT_NEAR(LidOpening(), 90.0f, 1e-2f);
    EXPECT_EQ(chest->currentTargetRotation, chest->targetRotation);
    EXPECT_TRUE(chest->isOpen);
    EXPECT_FALSE(chest->isOpening);
    EXPECT_TRUE(chest->IsWaitingForSelection());
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_EQ(ScreenManager::Existing()->m_CurrentScreen, eScreen::PerkSelectionScreen);
    EXPECT_EQ(game->GameState(), GameStates::Paused) << "held until a perk is chosen";
    EXPECT_FALSE(rooms->IsRoomCompleted());
}

TEST_F(ChestRoom, TheLidFollowsTheTimeScale) {
    AddChoiceScreen();
    WalkIn();
    // The game is already paused here and the lid still moves: its speed follows the time scale,
    // not the game state. A pause that set the scale to zero would leave the lid stuck.
    engine::Time::SetScale(0.5f);
    Frames(60);
    EXPECT_TRUE(chest->isOpening) << "half speed: half way after a second";
    EXPECT_NEAR(LidOpening(), 45.0f, 5.0f);
    // At half speed 60 + 61 = 121 frames give a little over one second of game time, just enough
    // to finish.
    Frames(61);
    EXPECT_TRUE(chest->isOpen);
    EXPECT_TRUE(LidAt(chest->targetRotation));
}

TEST_F(ChestRoom, AChosenPerkClosesTheChestCompletesTheRoomAndResumesOnce) {
    AddChoiceScreen();
    OpenFully();
    ASSERT_TRUE(chest->IsWaitingForSelection());

    PerkSelectionScreen::OnPerkSelected.Raise(PerkType::BetterShoes);
    // No step has run since the event, so completing the room and resuming the game happen inside
    // the event itself and do not wait for the lid to close.
    EXPECT_FALSE(chest->IsWaitingForSelection());
    EXPECT_TRUE(chest->isOpening) << "the lid swings shut";
    EXPECT_TRUE(rooms->IsRoomCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    EXPECT_FALSE(GameManager::isGamePause);
    EXPECT_EQ(resumes, 1);

    // Closing takes the same second as opening, with one frame to spare.
    Frames(61);
    EXPECT_FALSE(chest->isOpen);
    EXPECT_FALSE(chest->isOpening);
    EXPECT_TRUE(LidAt(chest->originalRotation));
    EXPECT_EQ(chest->currentTargetRotation, chest->originalRotation);

    // The chest stopped listening after the first choice; still listening, it would complete the
    // room and resume the game a second time.
    PerkSelectionScreen::OnPerkSelected.Raise(PerkType::PlayerLife);
    Frames(2);
    EXPECT_EQ(completions, 1) << "a second choice is none of its business";
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(chest->isOpening);

    // Back into the completed room's chest: no second perk.
    WalkOut();
    WalkIn();
    EXPECT_FALSE(chest->isOpening);
    // Still the single pause from the first opening: the chest ignores the player once its room is
    // completed.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(game->GameState(), GameStates::Playing);
}

TEST_F(ChestRoom, AChestHiddenWhileItsLidOpensGivesBackThePauseItTook) {
    AddChoiceScreen();
    WalkIn();
    Frames(20);
    ASSERT_TRUE(chest->isOpening);
    ASSERT_EQ(game->GameState(), GameStates::Paused);
    chest->gameObject().SetActive(false);
    // The pause is given back as the object is switched off, without a step. An inactive chest
    // cannot finish its opening, so nothing would resume the game later.
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    EXPECT_EQ(resumes, 1);
    // Shown and hidden again without a new opening, the chest holds no pause, so there is nothing
    // to give back.
    chest->gameObject().SetActive(true);
    chest->gameObject().SetActive(false);
    EXPECT_EQ(resumes, 1) << "given back once";
}

TEST_F(ChestRoom, LeavingClosesTheChestOnlyWithAutoClose) {
    for (const bool autoClose : {true, false}) {
        SCOPED_TRACE(autoClose ? "autoClose" : "no autoClose");
        Restart();
        AddChoiceScreen();
        chest->autoClose = autoClose;
        // Open, and walk away with the choice still up.
        OpenFully();
        ASSERT_TRUE(chest->isOpen);
        // The choice is still unanswered and the game paused, so this tests leaving alone, apart
        // from the closing that follows a choice.
        WalkOut();
        Frames(61);
        EXPECT_EQ(chest->isOpen, !autoClose);
        EXPECT_TRUE(LidAt(autoClose ? chest->originalRotation : chest->targetRotation));
    }
}

TEST_F(ChestRoom, WithNothingToOfferItOpensEmptyAndTheRunGoesOn) {
    struct Case {
        const char* name;
        bool catalogue;
        bool perksLeft;
        bool screen;
    };
    const Case cases[] = {
        {"no catalogue", false, true, true},
        {"every perk used up or locked", true, false, true},
        {"no choice screen in the scene", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the row's changes, since SetUp hands over a fresh catalogue and would
        // undo them.
        Restart();
        if (c.screen) AddChoiceScreen();
        if (!c.perksLeft) {
            // Locking every entry leaves the catalogue present but with nothing available, which
            // differs from the row with no catalogue at all.
            for (PerkData& perk : perks->allPerks) perk.setIsUnlocked(false);
        }
        if (!c.catalogue) DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        OpenFully();
        EXPECT_TRUE(chest->isOpen) << "it stays open";
        EXPECT_FALSE(chest->isOpening);
        EXPECT_FALSE(chest->IsWaitingForSelection());
        // The room completes and the game resumes without a choice; otherwise the player would
        // stay paused before a chest that offers nothing.
        EXPECT_TRUE(rooms->IsRoomCompleted());
        EXPECT_EQ(game->GameState(), GameStates::Playing);
        EXPECT_FALSE(GameManager::isGamePause);
        int emptyTexts = 0;
        for (const engine::UiText* text : engine_->scene().FindAll<engine::UiText>())
            emptyTexts += text->text == PerkChest::kEmptyText;
        // Exactly one text, so the message is neither missed nor repeated while the lid stays
        // open.
        EXPECT_EQ(emptyTexts, 1);
        // The chest never began waiting, so a choice raised now must not complete the room again.
        PerkSelectionScreen::OnPerkSelected.Raise(PerkType::BetterShoes);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ChestRoom, AChestHiddenWhileWaitingLetsGoOfTheChoiceAndComesBackClosed) {
    AddChoiceScreen();
    OpenFully();
    ASSERT_TRUE(chest->IsWaitingForSelection());
    chest->gameObject().SetActive(false);
    EXPECT_FALSE(chest->IsWaitingForSelection());
    PerkSelectionScreen::OnPerkSelected.Raise(PerkType::BetterShoes);
    EXPECT_EQ(completions, 0);
    chest->gameObject().SetActive(true);
    // Nothing has stepped since the chest came back, so the lid was put back at once rather than
    // swung shut.
    EXPECT_FALSE(chest->isOpen);
    EXPECT_FALSE(chest->isOpening);
    EXPECT_TRUE(LidAt(chest->originalRotation));

    // The player has stood in the trigger all along, so walking out first makes the next entry a
    // real one. The room was not completed, which is why the chest may open again.
    WalkOut();
    OpenFully();
    ASSERT_TRUE(chest->IsWaitingForSelection());
    engine::Destroy(chest->gameObject());
    // The step lets the destruction run its course before the event is raised.
    engine_->Step();
    PerkSelectionScreen::OnPerkSelected.Raise(PerkType::BetterShoes);  // no handler left to a gone chest
    EXPECT_EQ(completions, 0);
}

TEST(ChestSelectWidget, TappingHidesThePictureAndShowsTheOpenChestAndSparkle) {
    engine::Engine engine;
    engine::GameObject& picture = engine.scene().CreateObject("Closed Chest");
    engine::UiImage& image = picture.AddComponent<engine::UiImage>();
    engine::GameObject& opened = engine.scene().CreateObject("Open Chest");
    engine::GameObject& sparkle = engine.scene().CreateObject("Sparkle");
    // Both start hidden, so finding them active below can only be the work of the tap.
    opened.SetActive(false);
    sparkle.SetActive(false);
    ChestSelect& widget = picture.AddComponent<ChestSelect>();
    widget.open = &opened;
    widget.parti = &sparkle;
    widget.Chest();
    // The image component is switched off and its object left active; switching off the object
    // would also stop the widget, which sits on it.
    EXPECT_FALSE(image.enabled());
    EXPECT_TRUE(picture.activeSelf()) << "only the picture goes, not its object";
    EXPECT_TRUE(opened.activeSelf());
    EXPECT_TRUE(sparkle.activeSelf());
}

}  // namespace
