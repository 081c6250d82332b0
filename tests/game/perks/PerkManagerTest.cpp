/*
 * Selects perks on a live PerkManager and measures what changes in the shared upgrade data, the
 * weapons, the traps and the health components. The fixture hands the shipped data to the static
 * DataManager, where the manager finds it, and records stat announcements in the order they come.
 * Selecting a perk applies its effect at once, without a step; only the feedback queue needs
 * frames to pass. Levels carry over within a test, so most checks compare before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/TrainData.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerksData.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"
#include "tests/game/perks/ShippedContent.h"

namespace {

// The shipped catalogue, upgrade data and weapons, handed over as the game scene does.
class PerkEffects : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = EngineOnShippedContent();
        engine::Content& content = *engine_->Find<engine::Content>();
        perks = content.Load<PerksData>("data/perks/PerksData.json");
        player = content.Load<PlayerData>("data/economy/PlayerData.json");
        train = content.Load<TrainData>("data/economy/TrainData.json");
        std::vector<engine::AssetRef<Weapon>> weapons;
        // The order sets the indices used later: 0 is the gun and 1 the shotgun.
        for (const char* path : {"data/weapons/Gun.json", "data/weapons/Shotgun.json"})
            weapons.emplace_back(content.Load<Weapon>(path));
        // Checked before anything is handed over, so a file that failed to load stops the test
        // here rather than in the middle of a perk's effect.
        ASSERT_TRUE(perks && player && train && weapons[0] && weapons[1]);
        DataManager::Initialize(nullptr, nullptr, player, train, perks, nullptr, nullptr, weapons, {});
        manager = &engine_->scene().CreateObject("Perks").AddComponent<PerkManager>();
        // The player and train events are recorded apart, so an announcement sent to the wrong
        // side shows up as an extra entry in one list and a missing one in the other.
        PlayerStates::OnStatChange += engine::Bind(this, &PerkEffects::HeardPlayer);
        TrainStates::OnStatChange += engine::Bind(this, &PerkEffects::HeardTrain);
        // Gives the manager a frame in the scene before a test selects its first perk.
        engine_->Step();
    }
    void TearDown() override {
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    void HeardPlayer(eStat stat) { playerStats.push_back(stat); }
    void HeardTrain(eStat stat) { trainStats.push_back(stat); }

    int WeaponLevel(int index, WeaponPropertyType property) const {
        // Reads through DataManager rather than a kept pointer, so it sees the same weapon data
        // that the game code is given.
        return DataManager::GetWeapons()[index]->weaponData.weaponUpgradeData.GetPropertyCurrentLevel(property);
    }
    void Wait(float seconds) {
        // Runs 60 frames to a second. Adding a half rounds to the nearest frame; plain truncation
        // could lose one when a product such as 0.9 * 60 falls just under 54.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine_->Step();
    }

    std::unique_ptr<engine::Engine> engine_;
    PerksData* perks = nullptr;
    PlayerData* player = nullptr;
    TrainData* train = nullptr;
    PerkManager* manager = nullptr;
    std::vector<eStat> playerStats, trainStats;
};

TEST_F(PerkEffects, EachUpgradePerkRaisesItsLevelsAndAnnouncesItsStat) {
    // One perk with the property it should raise on each side, by how many levels, and the
    // announcements in order. A raise of 0 is checked too: that property must stay where it was.
    struct Case {
        PerkType perk;
        PlayerPropertyType playerProperty;
        int playerRaise;
        TrainPropertyType trainProperty;
        int trainRaise;
        WeaponPropertyType weaponProperty;
        int weaponRaise;
        std::vector<eStat> playerHeard, trainHeard;
    };
    using P = PlayerPropertyType;
    using T = TrainPropertyType;
    using W = WeaponPropertyType;
    // A perk may announce more often than one property rises: StrongHand adds 2 damage levels and
    // is heard three times. StrongSteel alternates health and shield, so order matters as well as
    // number.
    const Case cases[] = {
        {PerkType::BetterShoes, P::PlayerSpeed, 1, T::TrainHealth, 0, W::Damage, 0, {eStat::Speed}, {}},
        {PerkType::BetterGun, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Firerate, 1, {eStat::Damage}, {}},
        {PerkType::PlayerLife, P::PlayerHealth, 1, T::TrainHealth, 0, W::Damage, 0, {eStat::Health}, {}},
        {PerkType::PlayerArmor, P::PlayerShield, 1, T::TrainHealth, 0, W::Damage, 0, {eStat::Shield}, {}},
        {PerkType::WeaponDamage, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Damage, 1, {eStat::Damage}, {}},
        {PerkType::WeaponRange, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Range, 1, {eStat::Radius}, {}},
        {PerkType::WeaponFireRate, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Firerate, 1, {eStat::Damage}, {}},
        {PerkType::WeaponPush, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Push, 1, {eStat::Damage}, {}},
        {PerkType::MultipleTarget, P::PlayerMaxTargets, 1, T::TrainHealth, 0, W::Damage, 0, {eStat::MultipleTargets}, {}},
        {PerkType::StrongHand, P::PlayerSpeed, 0, T::TrainHealth, 0, W::Damage, 2,
         {eStat::Damage, eStat::Damage, eStat::Damage}, {}},
        {PerkType::FastLearner, P::PlayerSpeed, 1, T::TrainHealth, 0, W::Firerate, 1, {eStat::Damage, eStat::Speed}, {}},
        {PerkType::TrainLife, P::PlayerSpeed, 0, T::TrainHealth, 1, W::Damage, 0, {}, {eStat::Health}},
        {PerkType::TrainArmor, P::PlayerSpeed, 0, T::TrainShield, 1, W::Damage, 0, {}, {eStat::Shield}},
        {PerkType::StrongSteel, P::PlayerSpeed, 0, T::TrainShield, 2, W::Damage, 0, {},
         {eStat::Health, eStat::Shield, eStat::Health, eStat::Shield}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.perk));
        // Rows share the same data, so levels from earlier rows are still there; the differences
        // below keep each row independent of them.
        const int playerBefore = player->GetPropertyCurrentLevel(c.playerProperty);
        const int trainBefore = train->GetPropertyCurrentLevel(c.trainProperty);
        // A row has room for one train property, but StrongSteel raises two, so health is also
        // measured on its own.
        const int healthBefore = train->GetPropertyCurrentLevel(T::TrainHealth);
        const int gunBefore = WeaponLevel(0, c.weaponProperty), shotgunBefore = WeaponLevel(1, c.weaponProperty);
        // Empties the lists so that a row hears only its own perk.
        playerStats.clear();
        trainStats.clear();
        // Called directly, as the choice event would; the checks follow without a step, so the
        // effect must be there when this returns.
        manager->OnPerkSelected(c.perk);
        EXPECT_EQ(player->GetPropertyCurrentLevel(c.playerProperty) - playerBefore, c.playerRaise);
        EXPECT_EQ(train->GetPropertyCurrentLevel(c.trainProperty) - trainBefore, c.trainRaise);
        EXPECT_EQ(WeaponLevel(0, c.weaponProperty) - gunBefore, c.weaponRaise) << "the gun";
        EXPECT_EQ(WeaponLevel(1, c.weaponProperty) - shotgunBefore, c.weaponRaise) << "the shotgun";
        if (c.perk == PerkType::StrongSteel) {
            EXPECT_EQ(train->GetPropertyCurrentLevel(T::TrainHealth) - healthBefore, 2) << "and two health levels";
        }
        EXPECT_EQ(playerStats, c.playerHeard);
        EXPECT_EQ(trainStats, c.trainHeard);
    }
}

TEST_F(PerkEffects, AUsedUpPerkIsStillCollectedAndStillTakesEffectButIsNotActivated) {
    int activated = 0, collected = 0;
    PerkManager::OnPerkActivated += [&activated](PerkType) { ++activated; };
    PerkManager::OnPerkCollected += [&collected](PerkType) { ++collected; };
    // Sets the count to the perk's maximum of 2, so the next selection has no use left to take.
    perks->SetPerkUsage(PerkType::StrongHand, 2);  // both uses taken
    const int before = WeaponLevel(0, WeaponPropertyType::Damage);
    manager->OnPerkSelected(PerkType::StrongHand);
    EXPECT_EQ(activated, 0);
    // Collected counts every selection, activated only those that took a use, so here the two
    // part.
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(perks->GetCurrentUsage(PerkType::StrongHand), 2);
    EXPECT_EQ(WeaponLevel(0, WeaponPropertyType::Damage) - before, 2) << "the effect comes all the same";
    // A selection that activates nothing adds nothing to the feedback queue.
    EXPECT_TRUE(manager->pendingPerkActivations().empty());

    manager->OnPerkSelected(PerkType::PiercingBullet);
    // The first activation in this test: the earlier selection of StrongHand left the count at 0,
    // while PiercingBullet still had a use to take.
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(perks->GetCurrentUsage(PerkType::PiercingBullet), 1) << "a bullet perk only counts its use";
}

TEST_F(PerkEffects, TwoQuickSelectionsShareOneFeedbackRunThatEndsAboutASecondLater) {
    manager->OnPerkSelected(PerkType::WeaponDamage);
    // No frame runs between the two selections, so the second arrives while the first one's
    // feedback is still under way.
    manager->OnPerkSelected(PerkType::WeaponRange);
    EXPECT_TRUE(manager->isProcessingPerks());
    EXPECT_EQ(manager->pendingPerkActivations().size(), 1u) << "the first is being shown, the second waits";
    // 54 frames here and 12 more below make 66, or 1.1 seconds. Two runs of about a second one
    // after the other would still be going at that point.
    Wait(0.9f);
    EXPECT_TRUE(manager->isProcessingPerks());
    Wait(0.2f);
    EXPECT_FALSE(manager->isProcessingPerks());
    EXPECT_TRUE(manager->pendingPerkActivations().empty());
}

TEST_F(PerkEffects, FastRepairHealsThePlayerAndTheTrainByAThirdOfTheirMaximum) {
    PlayerStates& hero = engine_->scene().CreateObject("Player").AddComponent<PlayerStates>();
    TrainStates& engineCar = engine_->scene().CreateObject("Train").AddComponent<TrainStates>();
    // Both components get their first frame before the test writes their health, so nothing they
    // set while starting can replace the numbers below.
    engine_->Step();
    hero.maxHealth = 90.0f;
    hero.currentHealth = 10.0f;
    engineCar.maxHealth = 600.0f;
    engineCar.currentHealth = 100.0f;
    manager->OnPerkSelected(PerkType::FastRepair);
    // A third of 90 is 30, and 10 + 30 = 40. For the train a third of 600 is 200, and 100 + 200 =
    // 300. Both stay below the maximum, so no cap plays a part.
    EXPECT_FLOAT_EQ(hero.currentHealth, 40.0f);
    EXPECT_FLOAT_EQ(engineCar.currentHealth, 300.0f);
}

TEST_F(PerkEffects, TrapPerksSwitchOnOneTrapOfTheirTypeAndBetterTrapsRaisesEveryType) {
    TrapManager& traps = engine_->scene().CreateObject("Traps").AddComponent<TrapManager>();
    for (const TrapType type : engine::EnumValues<TrapType>()) {
        TrapTypeData entry;
        entry.trapType = type;
        traps.trapTypeList.push_back(entry);
        // Two traps of each type, so that a perk switching on one can be told from a perk
        // switching on all of its type.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& placed = engine_->scene().CreateObject(std::string(engine::EnumName(type)));
            placed.AddComponent<TrapHealth>();
            TrapController& trap = placed.AddComponent<TrapController>();
            trap.trapType = type;
            // The manager counts the traps registered with it, so the type has to be set before
            // this call.
            traps.RegisterTrap(&trap);
        }
    }
    engine_->Step();
    // Written out by hand because the names do not always agree: FireArrowTrap goes with
    // ArrowShooter and TurretTrap with Turret.
    const std::pair<PerkType, TrapType> perkTraps[] = {
        {PerkType::SpikeTrap, TrapType::SpikeTrap},        {PerkType::SlowTrap, TrapType::SlowTrap},
        {PerkType::TurretTrap, TrapType::Turret},          {PerkType::FireArrowTrap, TrapType::ArrowShooter},
        {PerkType::GrenadeLauncherTrap, TrapType::GrenadeLauncher}, {PerkType::FlamethrowerTrap, TrapType::FlameThrower},
        {PerkType::ElectricTrap, TrapType::EletricTrap},   {PerkType::MachineGunTrap, TrapType::MachineGun},
    };
    for (const auto& [perk, type] : perkTraps) {
        SCOPED_TRACE(engine::EnumName(perk));
        // Taken fresh for each pair, so the check holds whatever number of traps was active to
        // begin with.
        const int before = traps.GetActiveTrapCount(type);
        manager->OnPerkSelected(perk);
        EXPECT_EQ(traps.GetActiveTrapCount(type), before + 1);
    }
    // Checked after all the trap perks have run, so it also shows that the later ones did not
    // switch on the second turret.
    EXPECT_EQ(traps.GetActiveTrapCount(TrapType::Turret), 1) << "one perk, one trap";
    manager->OnPerkSelected(PerkType::BetterTraps);
    // Goes through the whole enum rather than the pairs above, so a trap type without a perk of
    // its own must rise as well.
    for (const TrapType type : engine::EnumValues<TrapType>()) EXPECT_EQ(traps.GetTrapLevel(type), 2);
}

}  // namespace
