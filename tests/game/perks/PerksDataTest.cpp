/*
 * Checks perk records, the catalogue that holds them and the shipped catalogue file. A perk's use
 * count and unlock flag are not fields of the record: they live in StoredSettings under keys built
 * from the perk's name, so the tests write through the perk or catalogue and read the store, or
 * the other way round. Calls that take a PerkType first find the entry whose name matches exactly,
 * then work on that entry. Tests that touch stored state create an Engine first and expect it to
 * start without perk keys; pure lookups and defaults need none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"
#include "game/perks/PerksData.h"

namespace {

using engine::StoredSettings;
using P = PerkType;
using R = PerkRarity;
using U = PerkUsageType;

// With only a name and a usage type this gives a common perk with a maximum of 1. The icon path is
// built from the name, so FireBullet gets "textures/perks/FireBullet.png", which the lookup tests
// compare against.
PerkData MakePerk(const std::string& name, U usage, int max = 1, R rarity = R::Common) {
    PerkData perk;
    perk.name = name;
    perk.usageType = usage;
    perk.maxUsageCount = max;
    perk.rarity = rarity;
    perk.icon = engine::Sprite("textures/perks/" + name + ".png");
    return perk;
}

// FireBullet once, TrainLife three times, a misspelt "revive", then a second
// TrainLife that lookups never reach.
std::unique_ptr<PerksData> SmallCatalogue() {
    auto catalogue = std::make_unique<PerksData>();
    // Tests address these entries by index, so new ones belong at the end. The two TrainLife
    // entries differ in cap and rarity, which shows which of them a lookup found, but they share
    // one name and therefore one stored count and flag.
    catalogue->allPerks = {
        MakePerk("FireBullet", U::OneTime, 1, R::Rare),
        MakePerk("TrainLife", U::Multiple, 3, R::Common),
        MakePerk("revive", U::OneTime, 1, R::Legendary),
        MakePerk("TrainLife", U::Multiple, 9, R::Epic),
    };
    // This sound and the Train target below differ from the record's defaults, so a lookup that
    // merely fell back to a default would be noticed.
    catalogue->allPerks[0].activationSoundFX = eSounds::Flamethrower;
    catalogue->allPerks[1].taregtType = PerkTargetType::Train;
    catalogue->commonPerkBackgroundImage = engine::Sprite("bg/common.png");
    catalogue->finePerkBackgroundImage = engine::Sprite("bg/fine.png");
    catalogue->rarePerkBackgroundImage = engine::Sprite("bg/rare.png");
    catalogue->epicPerkBackgroundImage = engine::Sprite("bg/epic.png");
    catalogue->legendaryPerkBackgroundImage = engine::Sprite("bg/legendary.png");
    return catalogue;
}

// Keeps order and duplicates, so a comparison of names also checks the order of a list and shows
// both TrainLife entries.
std::vector<std::string> NamesOf(const std::vector<PerkData*>& perks) {
    std::vector<std::string> names;
    for (const PerkData* perk : perks) names.push_back(perk->name);
    return names;
}

// ---- the enumerations and the record

template <class E>
void ExpectValuesInOrder(const std::vector<std::string>& names) {
    // Fails at compile time if the enum is given another underlying type.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    const std::vector<E> values = engine::EnumValues<E>();
    // Has to stop the function on a mismatch, because the loop indexes values by the positions in
    // names.
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(engine::EnumName(values[i]), names[i]);
        // Each value must equal its position, so the enum may have no gaps, and an enumerator
        // inserted in the middle or moved fails here. In PerkType, for instance, Revive has to
        // stay 33.
        EXPECT_EQ(static_cast<int>(values[i]), static_cast<int>(i)) << names[i];
    }
}

TEST(PerksData, EnumerationsHaveTheirNamesAndValues) {
    ExpectValuesInOrder<PerkType>({"BetterShoes",         "BetterGun",       "PlayerLife",       "PlayerArmor",
                                   "WeaponDamage",        "WeaponRange",     "WeaponFireRate",   "WeaponPush",
                                   "PiercingBullet",      "SuperShooter",    "FastLearner",      "FireBullet",
                                   "BouncingBullet",      "LastBullet",      "SlowDownBullet",   "StrongHand",
                                   "MultipleTarget",      "ExplosiveBullet", "FirstBullet",      "FastRepair",
                                   "TrainLife",           "TrainArmor",      "SlowTrap",         "HealthKit",
                                   "TurretTrap",          "FireArrowTrap",   "BetterTraps",      "SpikeTrap",
                                   "GrenadeLauncherTrap", "StrongSteel",     "FlamethrowerTrap", "ElectricTrap",
                                   "MachineGunTrap",      "Revive"});
    ExpectValuesInOrder<PerkRarity>({"Common", "Fine", "Rare", "Epic", "Legendary"});
    ExpectValuesInOrder<PerkUsageType>({"OneTime", "Multiple"});
    ExpectValuesInOrder<PerkTargetType>({"Player", "Train"});
}

// The default sound, rarity and target are also what the catalogue answers for a perk without an
// entry, so changing one here affects those lookups' expectations too.
TEST(PerksData, ANewPerkAndANewCatalogueHoldTheirDefaults) {
    const PerkData perk;
    EXPECT_EQ(perk.maxUsageCount, 1);
    EXPECT_EQ(perk.activationSoundFX, eSounds::Collectible2);
    EXPECT_EQ(perk.rarity, R::Common);
    EXPECT_EQ(perk.usageType, U::OneTime);
    EXPECT_EQ(perk.taregtType, PerkTargetType::Player);
    EXPECT_TRUE(perk.name.empty());
    EXPECT_FALSE(perk.icon);
    EXPECT_TRUE(PerksData().allPerks.empty());
}

// ---- stored state of one perk

TEST(PerksData, APerkKeepsItsStateUnderKeysMadeFromItsName) {
    engine::Engine engine;
    PerkData perk = MakePerk("FireBullet", U::Multiple, 5);
    perk.SetUsage(4);
    perk.setIsUnlocked(false);
    // The fallback of -1 tells a missing key from a stored 0, which matters for the flag on the
    // next line.
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_FireBullet", -1), 4);
    EXPECT_EQ(StoredSettings::GetInt("PerkUnlocked_FireBullet", -1), 0);
    EXPECT_EQ(perk.UsageKey(), StoredKeys::PerkUsage("FireBullet"));

    // Changes the store behind the perk's back, which would expose a count cached in the record.
    StoredSettings::SetInt("PerkUsage_FireBullet", 2);
    EXPECT_EQ(perk.currentUsageCount(), 2) << "read from the store each time";
    perk.setIsUnlocked(true);
    EXPECT_EQ(StoredSettings::GetInt("PerkUnlocked_FireBullet", -1), 1);

    // Keys are built from the name at each call, so renaming moves no state: Revive starts from
    // nothing and reaches 1, while the old key keeps its 2.
    perk.name = "Revive";
    perk.AddUsage(1);
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_Revive", -1), 1) << "a renamed perk uses its new keys";
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_FireBullet", -1), 2);
    EXPECT_EQ(perk.UnlockedKey(), "PerkUnlocked_Revive");
}

TEST(PerksData, APerkIsUnlockedOnlyWhileItsFlagIsAbsentOrExactlyOne) {
    engine::Engine engine;
    const PerkData perk = MakePerk("SpikeTrap", U::Multiple, 3);
    EXPECT_TRUE(perk.isUnlocked()) << "never seen";
    EXPECT_EQ(perk.currentUsageCount(), 0);
    EXPECT_TRUE(perk.canUse());
    // 2 and -1 show that the flag is compared with 1 and not merely tested for being nonzero.
    for (const int stored : {0, 2, -1}) {
        StoredSettings::SetInt("PerkUnlocked_SpikeTrap", stored);
        EXPECT_FALSE(perk.isUnlocked()) << stored;
        EXPECT_FALSE(perk.canUse()) << stored;
    }
    StoredSettings::SetInt("PerkUnlocked_SpikeTrap", 1);
    EXPECT_TRUE(perk.isUnlocked());
}

TEST(PerksData, UsageChangesStayBetweenZeroAndTheCap) {
    struct Case {
        const char* what;
        U usage;
        int max;
        int start;
        // A pointer to the member function lets one loop run adding, removing and setting alike.
        void (PerkData::*change)(int);
        int amount;
        int expected;
    };
    // Adding fills only the room that is left: with a cap of 3, 0 plus 5 ends at 3, and 2 plus
    // INT_MAX also ends at 3, though the plain sum would overflow an int. A one-time perk has a
    // cap of 1 even if its maximum says 7. Setting skips all of these limits.
    const Case cases[] = {
        {"multiple: add up to the cap", U::Multiple, 3, 0, &PerkData::AddUsage, 5, 3},
        {"multiple: add below the cap", U::Multiple, 3, 1, &PerkData::AddUsage, 1, 2},
        {"one-time: cap is 1", U::OneTime, 7, 0, &PerkData::AddUsage, 2, 1},
        {"add with no room cannot wrap", U::Multiple, 3, 2, &PerkData::AddUsage, INT_MAX, 3},
        {"a negative add changes nothing", U::Multiple, 3, 2, &PerkData::AddUsage, -5, 2},
        {"remove down to 0", U::Multiple, 3, 3, &PerkData::RemoveUsage, 10, 0},
        {"remove some", U::Multiple, 3, 3, &PerkData::RemoveUsage, 1, 2},
        {"a negative remove changes nothing", U::Multiple, 3, 1, &PerkData::RemoveUsage, -5, 1},
        {"set is unchecked", U::Multiple, 3, 0, &PerkData::SetUsage, 42, 42},
        {"set below zero is unchecked", U::OneTime, 1, 0, &PerkData::SetUsage, -2, -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new engine for each case, so no count is carried over from the case before.
        engine::Engine engine;
        PerkData perk = MakePerk("WeaponDamage", k.usage, k.max);
        perk.SetUsage(k.start);
        (perk.*k.change)(k.amount);
        // The fallback of -100 is no case's expected result, so a missing key can't pass for the
        // stored -2.
        EXPECT_EQ(StoredSettings::GetInt("PerkUsage_WeaponDamage", -100), k.expected);
    }
}

TEST(PerksData, WhetherAPerkCanBeUsedAndHowManyUsesAreLeft) {
    struct Case {
        const char* what;
        U usage;
        int max;
        int count;
        bool unlocked;
        bool canUse;
        int remaining;
    };
    // The two usage types treat a lock differently: a locked one-time perk reports 0 uses left,
    // while a locked multiple one still reports its maximum minus its count, here 3 - 1 = 2. A
    // count above the cap gives 0 rather than a negative number, as 5 of 3 shows.
    const Case cases[] = {
        {"one-time, untaken", U::OneTime, 1, 0, true, true, 1},
        {"one-time, taken", U::OneTime, 1, 1, true, false, 0},
        {"one-time ignores its max", U::OneTime, 5, 1, true, false, 0},
        {"one-time, locked", U::OneTime, 1, 0, false, false, 0},
        {"multiple, untaken", U::Multiple, 3, 0, true, true, 3},
        {"multiple, one left", U::Multiple, 3, 2, true, true, 1},
        {"multiple, at the cap", U::Multiple, 3, 3, true, false, 0},
        {"multiple, above the cap", U::Multiple, 3, 5, true, false, 0},
        {"multiple, locked, still counts", U::Multiple, 3, 1, false, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Engine engine;
        PerkData perk = MakePerk("BetterShoes", k.usage, k.max);
        // Setting is unchecked, which is what lets a case start above the cap.
        perk.SetUsage(k.count);
        perk.setIsUnlocked(k.unlocked);
        EXPECT_EQ(perk.canUse(), k.canUse);
        EXPECT_EQ(perk.GetRemainingUses(), k.remaining);
    }
}

TEST(PerksData, AOneTimePerkIsTakenOnce) {
    engine::Engine engine;
    PerkData perk = MakePerk("PiercingBullet", U::OneTime);
    EXPECT_EQ(perk.GetRemainingUses(), 1);
    EXPECT_TRUE(perk.TryUsePerk());
    EXPECT_EQ(perk.GetRemainingUses(), 0);
    EXPECT_FALSE(perk.TryUsePerk());
    EXPECT_EQ(perk.currentUsageCount(), 1) << "a refused use changes nothing";
}

TEST(PerksData, AMultiplePerkIsTakenUpToItsCapAndALockedOneNever) {
    engine::Engine engine;
    PerkData perk = MakePerk("TrainArmor", U::Multiple, 3);
    // The loop variable is also the expected count, as each successful use adds exactly one.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(perk.TryUsePerk());
        EXPECT_EQ(perk.currentUsageCount(), i);
    }
    EXPECT_FALSE(perk.TryUsePerk());
    EXPECT_EQ(perk.currentUsageCount(), 3);

    // Frees all three uses again, so the refusal that follows can only come from the lock.
    perk.ResetUsage();
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_TrainArmor", -1), 0);
    perk.setIsUnlocked(false);
    EXPECT_FALSE(perk.TryUsePerk());
    EXPECT_EQ(perk.currentUsageCount(), 0);
}

// ---- the catalogue

TEST(PerksData, LookupsFindTheFirstEntryNamedExactlyAsThePerk) {
    // No engine is needed here, because these lookups read the records alone and no stored state.
    const auto catalogue = SmallCatalogue();
    EXPECT_EQ(catalogue->GetPerkIndexFromType(P::FireBullet), 0);
    EXPECT_EQ(catalogue->GetPerkIndexFromType(P::TrainLife), 1);
    EXPECT_EQ(catalogue->GetPerkIndexFromType(P::Revive), -1) << "\"revive\" is not \"Revive\"";
    EXPECT_EQ(catalogue->GetPerkIndexFromType(P::BetterShoes), -1);
    // 99 is no enumerator, so no entry can carry its name.
    EXPECT_EQ(catalogue->GetPerkIndexFromType(static_cast<P>(99)), -1);
    EXPECT_EQ(catalogue->GetPerkRarity(P::TrainLife), R::Common) << "not the second TrainLife";
    EXPECT_EQ(catalogue->GetPerkRarity(P::FireBullet), R::Rare);
    EXPECT_EQ(catalogue->GetPerkSoundFX(P::FireBullet), eSounds::Flamethrower);
    EXPECT_EQ(catalogue->GetPerkTargetType(P::TrainLife), PerkTargetType::Train);
    EXPECT_EQ(catalogue->GetPerkIcon(P::TrainLife).path(), "textures/perks/TrainLife.png");

    // Compares addresses: the lookup returns the entry itself, so changes made through the pointer
    // reach the catalogue.
    EXPECT_EQ(catalogue->FindPerkByName("TrainLife"), &catalogue->allPerks[1]);
    EXPECT_EQ(catalogue->FindPerkByName("revive"), &catalogue->allPerks[2]);
    EXPECT_EQ(catalogue->FindPerkByName("Revive"), nullptr);
    EXPECT_EQ(catalogue->FindPerkByName(""), nullptr);
    // The returned reference is the catalogue's own list and not a copy.
    EXPECT_EQ(&catalogue->GetAllPerks(), &catalogue->allPerks);
}

TEST(PerksData, APerkWithoutAnEntryAnswersNeutrallyAndRaisesNothing) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    // One counter for both delegates, since neither may fire in this test.
    int raised = 0;
    PerksData::OnPerkActivated += [&](P) { ++raised; };
    PerksData::OnPerkUnlocked += [&](P) { ++raised; };
    // Gives the count a known value beforehand, so a write by any of the calls below would show as
    // something other than 0.
    StoredSettings::SetInt("PerkUsage_Revive", 0);

    EXPECT_FALSE(catalogue->IsPerkAvailable(P::Revive));
    EXPECT_FALSE(catalogue->IsPerkUnlocked(P::Revive));
    EXPECT_EQ(catalogue->GetRemainingUses(P::Revive), 0);
    EXPECT_EQ(catalogue->GetCurrentUsage(P::Revive), 0);
    EXPECT_FALSE(catalogue->GetPerkIcon(P::Revive));
    EXPECT_EQ(catalogue->GetPerkSoundFX(P::Revive), eSounds::Collectible2);
    EXPECT_EQ(catalogue->GetPerkRarity(P::Revive), R::Common);
    EXPECT_EQ(catalogue->GetPerkTargetType(P::Revive), PerkTargetType::Player);
    EXPECT_FALSE(catalogue->ActivatePerk(P::Revive));
    EXPECT_FALSE(catalogue->UnlockPerk(P::Revive));
    // These four calls return nothing, so only the store and the counter can show that they did
    // nothing.
    catalogue->SetPerkUnlocked(P::Revive, true);
    catalogue->AddPerkUsage(P::Revive, 1);
    catalogue->SetPerkUsage(P::Revive, 1);
    catalogue->RemovePerkUsage(P::Revive, 1);

    EXPECT_EQ(raised, 0);
    // Both spellings are checked because the catalogue does hold an entry named "revive": a lookup
    // that ignored case would have written under that key.
    EXPECT_FALSE(StoredSettings::HasKey("PerkUnlocked_Revive"));
    EXPECT_FALSE(StoredSettings::HasKey("PerkUnlocked_revive"));
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_Revive", -1), 0);
    EXPECT_FALSE(StoredSettings::HasKey("PerkUsage_revive"));
}

TEST(PerksData, CatalogueUsageCallsChangeThePerksCount) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    // Adding 5 stops at the cap of 3 and leaves no uses; taking 2 away then leaves a count of 1.
    catalogue->AddPerkUsage(P::TrainLife, 5);
    EXPECT_EQ(catalogue->GetCurrentUsage(P::TrainLife), 3);
    EXPECT_EQ(catalogue->GetRemainingUses(P::TrainLife), 0);
    catalogue->RemovePerkUsage(P::TrainLife, 2);
    EXPECT_EQ(catalogue->GetCurrentUsage(P::TrainLife), 1);
    // A count of 1 spends a one-time perk, so it is no longer available although it is still
    // unlocked.
    catalogue->SetPerkUsage(P::FireBullet, 1);
    EXPECT_FALSE(catalogue->IsPerkAvailable(P::FireBullet));
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_FireBullet", -1), 1);
}

TEST(PerksData, ActivatingTakesAUseAndAnnouncesItInsideTheCall) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    std::vector<std::pair<P, int>> seen;  // the perk, and its count when announced
    // Reads the count during the announcement. The 1 expected below shows that the use is stored
    // before listeners are called, so a listener may rely on the new count.
    PerksData::OnPerkActivated += [&](P perk) { seen.emplace_back(perk, catalogue->GetCurrentUsage(perk)); };

    EXPECT_TRUE(catalogue->ActivatePerk(P::FireBullet));
    // No engine step lies between the activation and this check, so the announcement must have
    // come before the call returned.
    EXPECT_EQ(seen, (std::vector<std::pair<P, int>>{{P::FireBullet, 1}}));
    EXPECT_FALSE(catalogue->ActivatePerk(P::FireBullet)) << "used up";
    EXPECT_EQ(seen.size(), 1u) << "no announcement for a refused use";

    // Unlike the used-up FireBullet, TrainLife still has uses left, so the refusal is due to the
    // lock and must leave its count at 0.
    catalogue->SetPerkUnlocked(P::TrainLife, false);
    EXPECT_FALSE(catalogue->ActivatePerk(P::TrainLife)) << "locked";
    EXPECT_EQ(catalogue->GetCurrentUsage(P::TrainLife), 0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(PerksData, UnlockingStoresTheFlagAndAnnouncesOnlyAnUnlock) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    std::vector<std::pair<P, bool>> seen;  // the perk, and whether it read unlocked when announced
    // Reads the flag during the announcement, which shows that it is stored before listeners hear
    // of the unlock.
    PerksData::OnPerkUnlocked += [&](P perk) { seen.emplace_back(perk, catalogue->IsPerkUnlocked(perk)); };

    catalogue->SetPerkUnlocked(P::TrainLife, false);
    EXPECT_EQ(StoredSettings::GetInt("PerkUnlocked_TrainLife", -1), 0);
    EXPECT_TRUE(seen.empty()) << "locking is not announced";
    catalogue->SetPerkUnlocked(P::TrainLife, true);
    EXPECT_EQ(StoredSettings::GetInt("PerkUnlocked_TrainLife", -1), 1);
    EXPECT_EQ(seen, (std::vector<std::pair<P, bool>>{{P::TrainLife, true}}));

    // Perks without a stored flag count as unlocked, so FireBullet has to be locked first for the
    // unlock to change anything.
    catalogue->SetPerkUnlocked(P::FireBullet, false);
    EXPECT_TRUE(catalogue->UnlockPerk(P::FireBullet));
    EXPECT_TRUE(catalogue->IsPerkUnlocked(P::FireBullet));
    // One announcement for TrainLife and one for FireBullet; the two locks added none.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), (std::pair<P, bool>{P::FireBullet, true}));
}

TEST(PerksData, ALockedPerkLeavesTheAvailableListButKeepsItsLooks) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    // The list walks the entries themselves, so it includes "revive" and the second TrainLife,
    // which no lookup by type would reach.
    EXPECT_EQ(NamesOf(catalogue->GetAvailablePerks()),
              (std::vector<std::string>{"FireBullet", "TrainLife", "revive", "TrainLife"}));
    // Written straight to the store: the next call sees it, because availability is worked out
    // anew each time.
    StoredSettings::SetInt("PerkUnlocked_FireBullet", 0);
    EXPECT_FALSE(catalogue->IsPerkAvailable(P::FireBullet));
    EXPECT_EQ(NamesOf(catalogue->GetAvailablePerks()), (std::vector<std::string>{"TrainLife", "revive", "TrainLife"}));
    EXPECT_EQ(NamesOf(catalogue->GetUnlockedPerks()), (std::vector<std::string>{"TrainLife", "revive", "TrainLife"}));
    // Looks are found by name alone, so a locked perk can still be drawn with its own rarity and
    // icon.
    EXPECT_EQ(catalogue->GetPerkRarity(P::FireBullet), R::Rare);
    EXPECT_EQ(catalogue->GetPerkIcon(P::FireBullet).path(), "textures/perks/FireBullet.png");
}

TEST(PerksData, ListsAndCountsFollowTheCatalogueOrder) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    catalogue->allPerks.push_back(MakePerk("SlowTrap", U::Multiple, 2, R::Common));
    // Uses the misspelt key, since the key follows the entry's own name and not that of the
    // enumerator.
    StoredSettings::SetInt("PerkUsage_revive", 1);       // used up
    StoredSettings::SetInt("PerkUnlocked_SlowTrap", 0);  // locked

    EXPECT_EQ(NamesOf(catalogue->GetPerksByRarity(R::Common)), (std::vector<std::string>{"TrainLife", "SlowTrap"}));
    EXPECT_TRUE(catalogue->GetPerksByRarity(R::Fine).empty());
    // The used-up "revive" stays in this list, because being unlocked says nothing about uses. The
    // list of available perks below drops it as well as the locked SlowTrap.
    EXPECT_EQ(NamesOf(catalogue->GetUnlockedPerks()),
              (std::vector<std::string>{"FireBullet", "TrainLife", "revive", "TrainLife"}));
    EXPECT_EQ(NamesOf(catalogue->GetAvailablePerks()),
              (std::vector<std::string>{"FireBullet", "TrainLife", "TrainLife"}));
    // The lists hold pointers into allPerks. Adding entries can move the vector's storage, so such
    // a list should be fetched again after the catalogue has grown.
    EXPECT_EQ(catalogue->GetPerksByRarity(R::Rare).front(), &catalogue->allPerks[0]) << "the perks themselves";

    // Common has two entries, of which SlowTrap is locked, hence 2 and 1. Legendary stays at 1 and
    // 1, as a used-up perk still counts as unlocked, and the second TrainLife is the one Epic
    // entry.
    const std::map<R, std::pair<int, int>> counts = {// all, unlocked
                                                     {R::Common, {2, 1}},
                                                     {R::Fine, {0, 0}},
                                                     {R::Rare, {1, 1}},
                                                     {R::Epic, {1, 1}},
                                                     {R::Legendary, {1, 1}}};
    for (const auto& [rarity, expected] : counts) {
        SCOPED_TRACE(engine::EnumName(rarity));
        EXPECT_EQ(catalogue->GetPerkCountByRarity(rarity), expected.first);
        EXPECT_EQ(catalogue->GetUnlockedPerkCountByRarity(rarity), expected.second);
    }
}

TEST(PerksData, CheckMultiplePerksAvailableNeedsEveryRequestMet) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    // The cap is 3, so asking for 2 is still met and asking for 3 is not.
    catalogue->SetPerkUsage(P::TrainLife, 1);  // two left
    struct Case {
        const char* what;
        std::map<P, int> request;
        bool expected;
    };
    // Asking for 0 uses is no free pass: an available perk meets it, but a perk without an entry
    // fails the whole request even at 0.
    const Case cases[] = {
        {"nothing asked", {}, true},
        {"within what is left", {{P::TrainLife, 2}, {P::FireBullet, 1}}, true},
        {"no uses asked of an available perk", {{P::TrainLife, 0}}, true},
        {"more than is left", {{P::TrainLife, 3}}, false},
        {"a perk without an entry", {{P::FireBullet, 1}, {P::Revive, 0}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(catalogue->CheckMultiplePerksAvailable(k.request), k.expected);
    }
    // A locked multiple perk still reports its 2 remaining uses, so comparing numbers alone would
    // accept this request. Availability has to be checked as well.
    catalogue->SetPerkUnlocked(P::TrainLife, false);
    EXPECT_FALSE(catalogue->CheckMultiplePerksAvailable({{P::TrainLife, 0}})) << "locked, though uses are left";
}

TEST(PerksData, GetPerkTypeParsesTheNameOrFallsBackToBetterShoes) {
    struct Case {
        const char* name;
        P expected;
    };
    // Only an exact name counts: other capitals or a space spoil it, and "33" is refused although
    // 33 is the value of Revive.
    const Case cases[] = {
        {"FireBullet", P::FireBullet},   {"Revive", P::Revive}, {"revive", P::BetterShoes},
        {"Fire Bullet", P::BetterShoes}, {"", P::BetterShoes},  {"33", P::BetterShoes},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const PerkData perk = MakePerk(k.name, U::OneTime);
        EXPECT_EQ(PerksData::GetPerkType(&perk), k.expected);
    }
    // Null gives the same answer as an unknown name, so a result of BetterShoes alone does not
    // prove that the perk is BetterShoes.
    EXPECT_EQ(PerksData::GetPerkType(nullptr), P::BetterShoes);
}

TEST(PerksData, EachRarityHasItsBackgroundAndNoOtherValueHasOne) {
    const auto catalogue = SmallCatalogue();
    // Keyed by plain numbers, so that 5 and -1, which lie outside the five rarities, can be tried
    // as well.
    const std::map<int, std::string> backgrounds = {{0, "bg/common.png"},
                                                    {1, "bg/fine.png"},
                                                    {2, "bg/rare.png"},
                                                    {3, "bg/epic.png"},
                                                    {4, "bg/legendary.png"},
                                                    {5, ""},
                                                    {-1, ""}};
    for (const auto& [value, path] : backgrounds) {
        SCOPED_TRACE(value);
        EXPECT_EQ(catalogue->GetPerkBackgroundSprite(static_cast<R>(value)).path(), path);
    }
}

TEST(PerksData, ResettingUsageClearsEveryCountAndNoFlag) {
    engine::Engine engine;
    auto catalogue = SmallCatalogue();
    catalogue->SetPerkUsage(P::TrainLife, 3);
    catalogue->SetPerkUsage(P::FireBullet, 1);
    // Set through the store, because no PerkType leads to the entry spelt "revive". The reset must
    // reach it all the same, as it goes by the entries.
    StoredSettings::SetInt("PerkUsage_revive", 1);
    StoredSettings::SetInt("PerkUsage_BetterShoes", 4);  // no entry: not the catalogue's
    // Locked before the reset, so the last check can show that the flag survived it.
    catalogue->SetPerkUnlocked(P::FireBullet, false);

    catalogue->ResetAllPerkUsage();
    for (const char* key : {"PerkUsage_TrainLife", "PerkUsage_FireBullet", "PerkUsage_revive"}) {
        // Resetting writes a 0 and does not delete the key.
        EXPECT_TRUE(StoredSettings::HasKey(key)) << key << ": 0 is stored";
        EXPECT_EQ(StoredSettings::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(StoredSettings::GetInt("PerkUsage_BetterShoes", -1), 4);
    EXPECT_FALSE(catalogue->IsPerkUnlocked(P::FireBullet)) << "flags stay";
}

// ---- the authored catalogue

TEST(PerksData, TheGameCatalogueHasEveryPerkInOrderWithASensibleSpread) {
    engine::EngineOptions options;
    // The path is built from the fixture directory given at build time, so the test reads the real
    // assets whatever the working directory is.
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
    engine::Engine engine(std::move(options));
    const PerksData* catalogue = engine.Find<engine::Content>()->Load<PerksData>("data/perks/PerksData.json");
    ASSERT_NE(catalogue, nullptr);
    const std::vector<P> types = engine::EnumValues<P>();
    // Must stop the test on a mismatch, since the loop below indexes the entries by position in
    // the enum.
    ASSERT_EQ(catalogue->allPerks.size(), types.size());
    std::map<R, int> perRarity;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const PerkData& perk = catalogue->allPerks[i];
        SCOPED_TRACE(perk.name);
        // The entry at each index carries the name of the enumerator with that value. This is what
        // allows an entry to be picked by casting its type to an index, as is done for Revive
        // further down.
        EXPECT_EQ(perk.name, engine::EnumName(types[i]));
        EXPECT_FALSE(perk.description.empty());
        EXPECT_TRUE(perk.icon);
        EXPECT_GE(perk.maxUsageCount, 1);
        if (perk.usageType == U::Multiple) {
            EXPECT_GE(perk.maxUsageCount, 2) << "a cap of 1 is a OneTime perk";
        }
        ++perRarity[perk.rarity];
    }
    // Starts at 1 because each rarity is compared with the one below it. The counts have to fall
    // strictly from Common to Legendary, and a rarity without perks reads as 0 from the map and
    // fails the first check.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_GE(perRarity[static_cast<R>(r)], 1);
        EXPECT_LT(perRarity[static_cast<R>(r)], perRarity[static_cast<R>(r - 1)]) << "rarer is scarcer";
    }
    // Compares enum values, so it relies on the rarities being declared in rising order.
    EXPECT_GE(catalogue->GetPerkRarity(P::Revive), R::Rare);
    EXPECT_EQ(catalogue->allPerks[static_cast<std::size_t>(P::Revive)].usageType, U::OneTime);
    // A sample of the perks that act on the train and not the full list, so a new train perk is
    // not covered until it is added here.
    for (const P train : {P::TrainLife, P::TrainArmor, P::StrongSteel, P::SpikeTrap, P::MachineGunTrap})
        EXPECT_EQ(catalogue->GetPerkTargetType(train), PerkTargetType::Train) << engine::EnumName(train);
    // Covers all five rarities, so each one must have its background set in the shipped file.
    for (int r = 0; r <= 4; ++r) EXPECT_TRUE(catalogue->GetPerkBackgroundSprite(static_cast<R>(r)));
}

}  // namespace
