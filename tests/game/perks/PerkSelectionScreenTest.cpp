/*
 * Plays the perk choice through on a real engine with the shipped content. Most tests limit which
 * perks are unlocked, show the screen through the screen manager, read the dealt cards and step
 * the engine frame by frame until effects and closing are done. A tapped card's perk goes out on
 * the static OnPerkSelected, where the fixture records it and the perk manager counts its use. The
 * catalogue held by DataManager, that delegate and the pause flag are static, so they outlive a
 * fixture and have to be put back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Ui.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/perks/ShippedContent.h"

namespace {

// The shipped catalogue and card template on a full-screen overlay, with the
// perk manager listening, as in the game scene.
class PerkChoice : public ::testing::Test {
protected:
    // The catalogue goes to DataManager before any component is added. If it fails to load, the
    // ASSERT ends the setup early and the test body is not run.
    void SetUp() override {
        engine_ = EngineOnShippedContent();
        engine::Content& content = *engine_->Find<engine::Content>();
        perks = content.Load<PerksData>("data/perks/PerksData.json");
        ASSERT_TRUE(perks);
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, perks, nullptr, nullptr, {}, {});

        engine::Scene& scene = engine_->scene();
        // Lives until SetUp returns, so all the objects are created and all the fields below are
        // assigned inside this one batch.
        engine::Scene::Batch batch(scene);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        manager = &scene.CreateObject("Perks").AddComponent<PerkManager>();
        engine::GameObject& canvas = scene.CreateObject("Overlay Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = scene.CreateObject("Perk Selection Screen", &canvas.transform());
        Stretch(object.AddComponent<engine::UiRect>());
        object.AddComponent<engine::CanvasGroup>();
        screen = &object.AddComponent<PerkSelectionScreen>();
        // The same value that Open passes to ShowScreen.
        screen->m_Screen = eScreen::PerkSelectionScreen;
        screen->m_OpenEffects = screen->m_CloseEffects = ScreenEffectOptions::None;
        engine::GameObject& cards = scene.CreateObject("Cards", &object.transform());
        Stretch(cards.AddComponent<engine::UiRect>());
        cards.AddComponent<engine::VerticalLayoutGroup>().spacing = 30.0f;
        screen->perkCardsParent = &cards;
        screen->perkCardTemplate = content.LoadTemplate("templates/ui/PerkCard.json");
        object.SetActive(false);
        screens = &scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        screens->canvasScreenGroups = {{&canvas, {screen}}};
        // The delegate is static and this fixture is not, so the binding must be removed again
        // with the same object and method. Otherwise a later test's selection would call into a
        // destroyed fixture.
        PerkSelectionScreen::OnPerkSelected += engine::Bind(this, &PerkChoice::Heard);
    }
    // Runs while engine_ still exists, since members are destroyed after it. DataManager lets go
    // of the catalogue before the engine goes, and the pause that an open screen leaves behind
    // does not reach the next test.
    void TearDown() override {
        PerkSelectionScreen::OnPerkSelected -= engine::Bind(this, &PerkChoice::Heard);
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        GameManager::isGamePause = false;
    }

    static void Stretch(engine::UiRect& rect) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.size = {0.0f, 0.0f};
    }
    void Heard(PerkType perk) { heard.push_back(perk); }
    // Runs whole frames, counted at 60 per second. Adding 0.5 rounds to the nearest frame, so a
    // product just under a whole number loses none: 0.25 gives 15.5, cut to 15 steps.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine_->Step();
    }
    // Only these perks are unlocked.
    void OnlyUnlocked(const std::vector<PerkType>& keep) {
        // Writes a flag for every entry, not only the kept ones, so a second call replaces the
        // earlier choice instead of adding to it. Usage counts are left alone.
        for (const PerkData& perk : perks->allPerks) {
            const PerkType type = PerksData::GetPerkType(&perk);
            perks->SetPerkUnlocked(type, std::find(keep.begin(), keep.end(), type) != keep.end());
        }
    }
    // Runs one frame with the screen still hidden. The state is set to Playing before the screen
    // is shown, because the tests check that opening turns it to Paused and closing brings Playing
    // back.
    void Open() {
        engine_->Step();
        game->SetGameState(GameStates::Playing);
        screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    }
    // Throws if no such card was dealt, so a test checks the number of cards first or knows it
    // from the perks it unlocked. The reference is of no use once the screen has cleared its
    // cards.
    PerkUICard& Card(std::size_t i) { return *screen->cards().at(i).get(); }
    bool Tap(std::size_t i) { return Card(i).selectButton.get()->Press(); }

    std::unique_ptr<engine::Engine> engine_;
    // These pointers are borrowed and are usable only as long as engine_ lives.
    PerksData* perks = nullptr;
    GameManager* game = nullptr;
    PerkManager* manager = nullptr;
    PerkSelectionScreen* screen = nullptr;
    ScreenManager* screens = nullptr;
    std::vector<PerkType> heard;
};

TEST_F(PerkChoice, TheDefaultTableMapsADrawToItsRarityByCumulativeBounds) {
    struct Case {
        float draw;
        PerkRarity rarity;
    };
    using R = PerkRarity;
    // The draws 1, 20 and 50 each have a partner 0.5 higher, which shows that an upper bound still
    // belongs to its own rarity: 20 is Rare, 20.5 is already Fine.
    for (const Case& c : std::vector<Case>{{0.0f, R::Legendary},
                                           {1.0f, R::Legendary},
                                           {1.5f, R::Epic},
                                           {5.0f, R::Epic},
                                           {12.0f, R::Rare},
                                           {20.0f, R::Rare},
                                           {20.5f, R::Fine},
                                           {50.0f, R::Fine},
                                           {50.5f, R::Common},
                                           {100.0f, R::Common}}) {
        EXPECT_EQ(screen->GetRarityFromProbability(c.draw), c.rarity) << c.draw;
    }
}

TEST_F(PerkChoice, EqualWeightsKeepTheirTableOrderAndADrawBeyondTheTableIsCommon) {
    // The smallest weight comes first whatever its place in the table, so the bounds are Epic up
    // to 5, Rare up to 15 and Fine up to 25. An unstable order of the two tens would swap the
    // results for 12 and 18, and 60 lies past the total of 25.
    screen->rarityProbabilities = {{PerkRarity::Rare, 10.0f}, {PerkRarity::Fine, 10.0f}, {PerkRarity::Epic, 5.0f}};
    EXPECT_EQ(screen->GetRarityFromProbability(4.0f), PerkRarity::Epic);
    EXPECT_EQ(screen->GetRarityFromProbability(12.0f), PerkRarity::Rare);
    EXPECT_EQ(screen->GetRarityFromProbability(18.0f), PerkRarity::Fine);
    EXPECT_EQ(screen->GetRarityFromProbability(60.0f), PerkRarity::Common);
}

TEST_F(PerkChoice, ADrawWithoutCandidatesFallsToTheNextLowerRarityNeverAHigherOne) {
    // Every draw is Epic.
    screen->rarityProbabilities = {{PerkRarity::Epic, 100.0f}};
    PerkData* common = perks->FindPerkByName("BetterShoes");
    PerkData* rare = perks->FindPerkByName("SuperShooter");
    PerkData* legendary = perks->FindPerkByName("Revive");
    ASSERT_TRUE(common && rare && legendary);
    // The expectations below only mean something while the shipped catalogue rates these three
    // perks this way, so a changed rating stops the test here.
    ASSERT_EQ(common->rarity, PerkRarity::Common);
    ASSERT_EQ(rare->rarity, PerkRarity::Rare);
    ASSERT_EQ(legendary->rarity, PerkRarity::Legendary);
    // No Epic is on offer, so Rare is the nearest rarity below it. The choice is random, hence the
    // repeats: a stray common or legendary pick would have twenty chances to show.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(screen->SelectRandomPerkByRarity({common, legendary, rare}), rare);
    // Nothing at Epic or below: the whole list.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen->SelectRandomPerkByRarity({legendary}), legendary);
    EXPECT_EQ(screen->SelectRandomPerkByRarity({}), nullptr);
}

TEST_F(PerkChoice, OpeningDealsThreeDifferentAvailablePerksAndPauses) {
    // One perk more than there are cards, so the deal has a real choice and the test can't expect
    // particular perks.
    OnlyUnlocked({PerkType::BetterShoes, PerkType::PlayerLife, PerkType::WeaponDamage, PerkType::FireBullet});
    Open();
    EXPECT_EQ(game->GameState(), GameStates::Paused);
    ASSERT_EQ(screen->cards().size(), 3u);
    // A set drops duplicates, so a size of 3 proves that the three cards differ.
    std::set<PerkType> shown;
    for (std::size_t i = 0; i < 3; ++i) {
        shown.insert(Card(i).currentPerk);
        EXPECT_TRUE(perks->IsPerkAvailable(Card(i).currentPerk));
        EXPECT_EQ(Card(i).gameObject().name(), "Card " + std::to_string(i + 1));
    }
    EXPECT_EQ(shown.size(), 3u) << "no perk twice";
    Seconds(1.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Card(i).transform().localScale().x, 1.0f) << "dealt in";
        EXPECT_FLOAT_EQ(Card(i).GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    }
}

TEST_F(PerkChoice, FewerAvailablePerksGiveFewerCardsAndNoneClosesTheScreen) {
    OnlyUnlocked({PerkType::BetterShoes, PerkType::Revive});
    Open();
    EXPECT_EQ(screen->cards().size(), 2u);
    screens->HideScreen(eScreen::PerkSelectionScreen, false);
    Seconds(0.5f);

    // A used-up perk is no longer on offer.
    perks->AddPerkUsage(PerkType::Revive, 1);
    // Unlocking does not give a use back: Revive is unlocked here, but its single use is spent,
    // which leaves nothing to deal.
    OnlyUnlocked({PerkType::Revive});
    Open();
    EXPECT_TRUE(screen->cards().empty());
    Seconds(0.5f);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(game->GameState(), GameStates::Playing) << "the pause of the opening is undone";
}

TEST_F(PerkChoice, ACardShowsItsPerkInItsRaritysColours) {
    // Common and legendary perks cover the glow both off and on, and the trap has a name of
    // several words, which the title must split.
    OnlyUnlocked({PerkType::GrenadeLauncherTrap, PerkType::BetterShoes, PerkType::Revive});
    Open();
    ASSERT_EQ(screen->cards().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        PerkUICard& card = Card(i);
        const PerkData* perk = perks->FindPerkByName(engine::EnumName(card.currentPerk));
        ASSERT_TRUE(perk);
        std::string upper(engine::EnumName(perk->rarity));
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(card.perkRarity.get()->text, upper);
        EXPECT_EQ(card.perkRarity.get()->color, PerkUICard::RarityColor(perk->rarity));
        EXPECT_EQ(card.perkDescription.get()->text, perk->description);
        EXPECT_EQ(card.perkIcon.get()->sprite, perk->icon);
        EXPECT_EQ(card.cardBG.get()->sprite, perks->GetPerkBackgroundSprite(perk->rarity));
        engine::GameObject* glow = card.glowEffect.get();
        // Relies on the rarities being declared from common to legendary.
        EXPECT_EQ(glow->activeSelf(), perk->rarity >= PerkRarity::Rare) << perk->name;
        EXPECT_FLOAT_EQ(glow->GetComponent<engine::UiImage>()->color.a, 0.3f);
        if (card.currentPerk == PerkType::GrenadeLauncherTrap) {
            EXPECT_EQ(card.perkTitle.get()->text, "Grenade Launcher Trap");
        }
    }
    // 7 is no rarity and gives opaque white. The optional second argument, used on the next line,
    // sets the alpha.
    EXPECT_EQ(PerkUICard::RarityColor(static_cast<PerkRarity>(7)), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(PerkUICard::RarityColor(PerkRarity::Legendary, 0.3f), (engine::Color{1.0f, 0.8f, 0.2f, 0.3f}));
}

TEST_F(PerkChoice, ATappedCardHandsItsPerkOnOnceClosesTheScreenAndResumes) {
    OnlyUnlocked({PerkType::PlayerLife, PerkType::WeaponDamage, PerkType::TrainLife});
    Open();
    Seconds(0.5f);
    // Copied before the tap, because the cards are gone by the time the test ends.
    const PerkType chosen = Card(1).currentPerk;
    const int usesBefore = perks->GetCurrentUsage(chosen);
    ASSERT_TRUE(Tap(1));
    EXPECT_FALSE(Tap(1)) << "a second tap on the same card does nothing";
    // The press itself is accepted, yet the first choice stands: further down, only the perk of
    // card 1 has been heard, and only once.
    EXPECT_TRUE(Tap(0)) << "another card, within the selection effect";
    EXPECT_TRUE(heard.empty()) << "the perk goes on after the card's effect";
    Seconds(0.25f);
    ASSERT_EQ(heard, std::vector<PerkType>{chosen});
    EXPECT_EQ(perks->GetCurrentUsage(chosen), usesBefore + 1) << "the perk manager heard it";
    Seconds(1.0f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(screen->cards().empty());
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(game->GameState(), GameStates::Playing);
}

TEST_F(PerkChoice, AHeldCardGrowsAndSettlesBackWhenLetGo) {
    OnlyUnlocked({PerkType::PlayerLife});
    Open();
    // Dealing in also animates the scale, so it has to finish before the growth can be measured.
    Seconds(0.5f);
    PerkUICard& card = Card(0);
    card.OnPointerEnter();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.05f);
    card.OnPointerExit();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f);
    // Set while the card is at its normal size, so a scale of 1 afterwards means that the pointer
    // had no effect.
    card.SetInteractable(false);
    card.OnPointerEnter();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f) << "a card out of play does not react";
}

}  // namespace
