/*
 * Checks how a registry of traps, grouped by type, keeps the shown objects, the counts and levels,
 * the stored keys and the raised events in step. The fixture builds the scene but runs no frame,
 * so a test first stores the values it wants and then calls Start, whose one frame makes the
 * registry load them. Commands follow, and the live traps are compared with what was stored.
 * Settings and events are reached through static members, not through the fixture. The last two
 * tests work on a single type's entry without a registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/RoomManager.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapTypeData.h"

namespace {

using engine::StoredSettings;

// The trap list stays empty. The defaults, count 0 and level 1, are also what a load yields when
// nothing is stored.
TrapTypeData EntryOf(TrapType type, int activeTrapCount = 0, int trapLevel = 1) {
    TrapTypeData data;
    data.trapType = type;
    data.activeTrapCount = activeTrapCount;
    data.trapLevel = trapLevel;
    return data;
}

// A registry with spike traps (three placed), slow traps (two placed) and an
// entry for turrets that has none; stored values are set before its first frame.
class TrapRegistry : public ::testing::Test {
protected:
    // The list must be complete before the first frame, which applies stored counts and levels to
    // the traps listed by then. Level events are later expected in this same order of entries.
    void SetUp() override {
        manager = &engine_.scene().CreateObject("TrapManager").AddComponent<TrapManager>();
        spikes = Place(TrapType::SpikeTrap, 3);
        slows = Place(TrapType::SlowTrap, 2);
        manager->trapTypeList.push_back(EntryOf(TrapType::Turret));
    }

    // The returned pointers keep the order of the entry's list, so an index in a test is also the
    // trap's place in the order of showing.
    std::vector<TrapController*> Place(TrapType type, int count) {
        TrapTypeData data = EntryOf(type);
        std::vector<TrapController*> placed;
        for (int i = 0; i < count; ++i) {
            TrapController* trap = MakeTrap(type, engine::EnumName(type) + std::to_string(i));
            data.traps.emplace_back(trap);
            placed.push_back(trap);
        }
        // This copies the entry, so traps added to `data` afterwards would not reach the registry.
        manager->trapTypeList.push_back(data);
        return placed;
    }

    // Does not list the trap, so tests can pass it to RegisterTrap or leave it to be discovered.
    // The health component is required because Health dereferences it unchecked. The pointer is
    // good only until the object is destroyed.
    TrapController* MakeTrap(TrapType type, const std::string& name) {
        engine::GameObject& object = engine_.scene().CreateObject(name);
        TrapController& trap = object.AddComponent<TrapController>();
        trap.trapType = type;
        object.AddComponent<TrapHealth>();
        return &trap;
    }

    void Start() { engine_.Step(); }

    static bool Shown(const TrapController* trap) { return trap->gameObject().activeSelf(); }
    static TrapHealth& Health(const TrapController* trap) { return *trap->GetComponent<TrapHealth>(); }
    static std::vector<bool> ShownOf(const std::vector<TrapController*>& traps) {
        std::vector<bool> shown;
        for (const TrapController* trap : traps) shown.push_back(Shown(trap));
        return shown;
    }

    // Declared first and so destroyed last; the pointers below own nothing and refer to components
    // in its scene.
    engine::Engine engine_;
    TrapManager* manager = nullptr;
    std::vector<TrapController*> spikes;
    std::vector<TrapController*> slows;
};

TEST_F(TrapRegistry, AStoredCountAbovePlacedShowsAllAndStaysStoredUntilTheNextSave) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 5);
    Start();
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 3);
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap"), 5) << "loading clamps without writing";
    EXPECT_EQ(ShownOf(slows), (std::vector<bool>{false, false})) << "nothing stored: all hidden";

    // An upgrade saves the whole entry, so the clamped count 3 replaces the stored 5 along with
    // the new level.
    EXPECT_TRUE(manager->UpgradeTrapType(TrapType::SpikeTrap));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap"), 3);
    EXPECT_EQ(StoredSettings::GetInt("TrapLevel_SpikeTrap"), 2);
}

TEST_F(TrapRegistry, ActivatingShowsTheNextTrapInOrderSavesAndAnnounces) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 1);
    Start();
    // Subscribed after Start, so the exact comparisons below cover only what the command raises.
    std::vector<std::tuple<TrapType, int, int>> counts;
    std::vector<std::pair<TrapController*, bool>> states;
    TrapManager::OnTrapCountChanged += [&](TrapType t, int a, int n) { counts.emplace_back(t, a, n); };
    TrapManager::OnIndividualTrapStateChanged += [&](TrapController* t, bool s) { states.emplace_back(t, s); };

    // With one shown, the next in order is index 1. The count event carries the type, the 2 now
    // shown and the 3 placed.
    EXPECT_TRUE(manager->ActivateOneTrap(TrapType::SpikeTrap));
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap"), 2);
    EXPECT_EQ(StoredSettings::GetInt("TrapLevel_SpikeTrap"), 1) << "both keys are written";
    EXPECT_EQ(counts, (std::vector<std::tuple<TrapType, int, int>>{{TrapType::SpikeTrap, 2, 3}}));
    EXPECT_EQ(states, (std::vector<std::pair<TrapController*, bool>>{{spikes[1], true}}));

    EXPECT_TRUE(manager->DeactivateOneTrap(TrapType::SpikeTrap));
    EXPECT_TRUE(manager->DeactivateOneTrap(TrapType::SpikeTrap));
    EXPECT_FALSE(manager->DeactivateOneTrap(TrapType::SpikeTrap)) << "none is shown";
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{false, false, false}));
    // With -1 as the fallback, a missing key cannot pass for a stored 0.
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap", -1), 0);
}

TEST_F(TrapRegistry, ActivatingWhenAllAreShownIsRefusedAndChangesNothing) {
    StoredSettings::SetInt("TrapCount_SlowTrap", 2);
    Start();
    int announced = 0;
    TrapManager::OnTrapCountChanged += [&](TrapType, int, int) { ++announced; };
    TrapManager::OnIndividualTrapStateChanged += [&](TrapController*, bool) { ++announced; };
    StoredSettings::SetInt("TrapCount_SlowTrap", 7);  // shows whether anything is written

    // Both slow traps are shown already, so the call has to fail before it saves or raises
    // anything; a save would replace the 7 with 2.
    EXPECT_FALSE(manager->ActivateOneTrap(TrapType::SlowTrap));
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SlowTrap), 2);
    EXPECT_EQ(ShownOf(slows), (std::vector<bool>{true, true}));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SlowTrap"), 7);
    EXPECT_EQ(announced, 0);
}

TEST_F(TrapRegistry, SettingTheCountClampsItAndAnEqualCountDoesNothing) {
    Start();
    manager->SetActiveTrapCount(TrapType::SpikeTrap, 10);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 3);
    EXPECT_TRUE(manager->AreAllTrapsActive(TrapType::SpikeTrap));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap"), 3);

    // With the key gone, any save would bring it back, so its absence proves that setting 3 over 3
    // writes nothing.
    StoredSettings::DeleteKey("TrapCount_SpikeTrap");
    manager->SetActiveTrapCount(TrapType::SpikeTrap, 3);
    EXPECT_FALSE(StoredSettings::HasKey("TrapCount_SpikeTrap")) << "an unchanged count is not saved";

    manager->SetActiveTrapCount(TrapType::SpikeTrap, -4);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 0);
    EXPECT_FALSE(manager->HasActiveTrap(TrapType::SpikeTrap));
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{false, false, false}));
}

TEST_F(TrapRegistry, AStoredLevelRaisesEveryTrapOfTheTypeAtStartAlsoHiddenOnes) {
    // Only one of the three is shown, yet all must reach level 3. Two raises take the maximum
    // health from 100 to 200 to 400, and the current health is filled to match.
    StoredSettings::SetInt("TrapLevel_SpikeTrap", 3);
    StoredSettings::SetInt("TrapCount_SpikeTrap", 1);
    Start();
    EXPECT_EQ(manager->GetTrapLevel(TrapType::SpikeTrap), 3);
    for (const TrapController* trap : spikes) {
        EXPECT_EQ(trap->currentTrapLevel, 3) << trap->gameObject().name() << ": raised twice from 1";
        EXPECT_EQ(Health(trap).GetTrapLevel(), 3);
        EXPECT_FLOAT_EQ(Health(trap).GetMaxHealth(), 400.0f) << "doubled per level above 1";
        EXPECT_FLOAT_EQ(Health(trap).GetCurrentHealth(), 400.0f);
    }
    EXPECT_EQ(slows[0]->currentTrapLevel, 1) << "another type keeps its own level";
}

TEST_F(TrapRegistry, AStoredLevelBelowOneCountsAsOne) {
    StoredSettings::SetInt("TrapLevel_SlowTrap", -2);
    Start();
    EXPECT_EQ(manager->GetTrapLevel(TrapType::SlowTrap), 1);
    // Counts on from the corrected 1, not from the stored -2, which would give -1.
    EXPECT_TRUE(manager->UpgradeTrapType(TrapType::SlowTrap));
    EXPECT_EQ(manager->GetTrapLevel(TrapType::SlowTrap), 2);
    EXPECT_EQ(slows[1]->currentTrapLevel, 2);
}

TEST_F(TrapRegistry, UpgradingRaisesFromTheStoredLevelAndResettingLeavesLiveTrapsHigher) {
    StoredSettings::SetInt("TrapLevel_SpikeTrap", 2);
    Start();
    std::vector<std::pair<TrapType, int>> levels;
    TrapManager::OnTrapLevelChanged += [&](TrapType t, int l) { levels.emplace_back(t, l); };

    // Start has already brought the spikes to 2, so they go to 3 while the slow traps go from 1 to
    // 2.
    manager->UpgradeAllTraps();
    EXPECT_EQ(spikes[2]->currentTrapLevel, 3);
    EXPECT_EQ(slows[0]->currentTrapLevel, 2);
    EXPECT_EQ(StoredSettings::GetInt("TrapLevel_SpikeTrap"), 3);
    EXPECT_EQ(levels, (std::vector<std::pair<TrapType, int>>{{TrapType::SpikeTrap, 3}, {TrapType::SlowTrap, 2}}))
        << "the turret entry has no traps and is skipped";

    // Resetting changes the entry and its key only: the entry is now at 1 while its traps stay at
    // 3.
    EXPECT_TRUE(manager->ResetTrapTypeLevel(TrapType::SpikeTrap));
    EXPECT_EQ(manager->GetTrapLevel(TrapType::SpikeTrap), 1);
    EXPECT_EQ(StoredSettings::GetInt("TrapLevel_SpikeTrap"), 1);
    EXPECT_EQ(spikes[0]->currentTrapLevel, 3) << "a live trap is never lowered";
    EXPECT_FLOAT_EQ(Health(spikes[0]).GetMaxHealth(), 400.0f);

    // The entry goes from 1 to 4, but the traps stand at 3 and need one raise. Raising them by the
    // entry's difference of 3 would take them to 6.
    manager->SetTrapTypeLevel(TrapType::SpikeTrap, 4);
    EXPECT_EQ(spikes[0]->currentTrapLevel, 4) << "raised once more from its own level";
    manager->SetTrapTypeLevel(TrapType::SpikeTrap, 0);
    EXPECT_EQ(manager->GetTrapLevel(TrapType::SpikeTrap), 1);
}

TEST_F(TrapRegistry, ATrapBeingUpgradedIsLeftAlone) {
    Start();
    // The flag makes an upgrade pass over this trap without ending the loop over the type.
    spikes[0]->isBeingUpgraded = true;
    manager->UpgradeTrapType(TrapType::SpikeTrap);
    EXPECT_EQ(spikes[0]->currentTrapLevel, 1);
    EXPECT_EQ(spikes[1]->currentTrapLevel, 2) << "the next trap is still raised";
}

TEST_F(TrapRegistry, ATypeWithoutAnEntryGivesTheDefaultsAndRefusesEveryCommand) {
    Start();
    const TrapType none = TrapType::MachineGun;
    EXPECT_EQ(manager->GetTrapTypeData(none), nullptr);
    EXPECT_EQ(manager->GetActiveTrapCount(none), 0);
    EXPECT_EQ(manager->GetTotalTrapCount(none), 0);
    EXPECT_EQ(manager->GetTrapLevel(none), 1);
    EXPECT_FALSE(manager->HasActiveTrap(none));
    EXPECT_FALSE(manager->AreAllTrapsActive(none));
    EXPECT_TRUE(manager->GetTrapsOfType(none).empty());
    EXPECT_TRUE(manager->GetActiveTrapsOfType(none).empty());
    EXPECT_FALSE(manager->ActivateOneTrap(none));
    EXPECT_FALSE(manager->DeactivateOneTrap(none));
    EXPECT_FALSE(manager->UpgradeTrapType(none));
    EXPECT_FALSE(manager->ResetTrapTypeLevel(none));
    // These two are judged by the stored keys: a refused call leaves neither behind.
    manager->SetActiveTrapCount(none, 2);
    manager->SetTrapTypeLevel(none, 3);
    EXPECT_FALSE(StoredSettings::HasKey("TrapCount_MachineGun"));
    EXPECT_FALSE(StoredSettings::HasKey("TrapLevel_MachineGun"));
}

TEST_F(TrapRegistry, AnEntryWithNoTrapsIsAllActiveButCannotBeLevelled) {
    Start();
    // With 0 of 0 shown the answer is true, whereas a type without an entry gives false. True
    // therefore does not mean that a trap exists.
    EXPECT_TRUE(manager->AreAllTrapsActive(TrapType::Turret));
    EXPECT_FALSE(manager->ActivateOneTrap(TrapType::Turret));
    EXPECT_FALSE(manager->UpgradeTrapType(TrapType::Turret));
    EXPECT_FALSE(manager->ResetTrapTypeLevel(TrapType::Turret));
    EXPECT_FALSE(StoredSettings::HasKey("TrapLevel_Turret"));
}

TEST_F(TrapRegistry, EnteringARoomRepairsEveryTrapAlsoHiddenOnesWhileEnabled) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 1);
    Start();
    ASSERT_FALSE(Shown(spikes[2]));
    // 100 damage destroys a level 1 trap outright; the other two are only hurt, and both are
    // hidden.
    Health(spikes[0]).TakeDamage(100.0f);
    Health(spikes[2]).TakeDamage(40.0f);
    Health(slows[1]).TakeDamage(10.0f);
    ASSERT_TRUE(Health(spikes[0]).IsDestroyed());

    // Raised with no room, so the repair cannot depend on which room was entered.
    RoomManager::OnRoomEnter.Raise(nullptr);
    for (const TrapController* trap : {spikes[0], spikes[2], slows[1]}) {
        EXPECT_FLOAT_EQ(Health(trap).GetCurrentHealth(), 100.0f) << trap->gameObject().name();
        EXPECT_FALSE(Health(trap).IsDestroyed()) << trap->gameObject().name();
    }

    // Deactivating the registry's object must end its listening, so the 70 left after 30 damage is
    // not repaired.
    manager->gameObject().SetActive(false);
    Health(spikes[1]).TakeDamage(30.0f);
    RoomManager::OnRoomEnter.Raise(nullptr);
    EXPECT_FLOAT_EQ(Health(spikes[1]).GetCurrentHealth(), 70.0f) << "a disabled registry no longer listens";
}

TEST_F(TrapRegistry, UnregisteringAShownTrapLowersTheCountAndSaves) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 2);
    Start();
    // Removing a shown trap leaves 2 listed and 1 shown, and the lower count is saved at once.
    manager->UnregisterTrap(spikes[0]);
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SpikeTrap), 2);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 1);
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap"), 1);

    manager->UnregisterTrap(spikes[2]);
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SpikeTrap), 1);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 1) << "a hidden trap leaves the count";

    // The trap was removed above. Lowering the count a second time would give 0 while spikes[1] is
    // still shown.
    manager->UnregisterTrap(spikes[0]);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 1) << "a trap no longer listed counts for nothing";
    EXPECT_EQ(manager->GetTrapsOfType(TrapType::SpikeTrap), (std::vector<TrapController*>{spikes[1]}));
}

TEST_F(TrapRegistry, ARegisteredTrapJoinsOnceHiddenAtTheTypesLevel) {
    StoredSettings::SetInt("TrapLevel_SlowTrap", 2);
    StoredSettings::SetInt("TrapCount_SlowTrap", 2);
    Start();
    // Made after Start, so the load has not touched it; registering must hide it and raise it from
    // level 1 to 2.
    TrapController* added = MakeTrap(TrapType::SlowTrap, "SlowTrapAdded");
    std::vector<std::tuple<TrapType, int, int>> counts;
    TrapManager::OnTrapCountChanged += [&](TrapType t, int a, int n) { counts.emplace_back(t, a, n); };

    manager->RegisterTrap(added);
    manager->RegisterTrap(added);
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SlowTrap), 3) << "listed once";
    EXPECT_FALSE(Shown(added));
    EXPECT_EQ(added->currentTrapLevel, 2);
    ASSERT_FALSE(counts.empty());
    // Only the last event is compared, which leaves the number of announcements open. The total
    // rose to 3 while the shown count stayed 2.
    EXPECT_EQ(counts.back(), std::make_tuple(TrapType::SlowTrap, 2, 3));

    manager->ActivateOneTrap(TrapType::SlowTrap);
    EXPECT_TRUE(Shown(added)) << "shown as the third of its type";
}

TEST_F(TrapRegistry, DiscoveryListsTheShownTrapsOfTypesWithAnEntry) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 2);
    Start();
    MakeTrap(TrapType::MachineGun, "Unlisted");
    TrapController* extra = MakeTrap(TrapType::SlowTrap, "SlowTrapExtra");

    // The lists are rebuilt from what is shown: the hidden spikes[2] and both hidden slow traps
    // drop out, and the shown extra one comes in. Hiding a trap before discovery therefore removes
    // it from the registry.
    manager->DiscoverTrapsInScene();
    EXPECT_EQ(manager->GetTrapsOfType(TrapType::SpikeTrap), (std::vector<TrapController*>{spikes[0], spikes[1]}));
    EXPECT_EQ(manager->GetTrapsOfType(TrapType::SlowTrap), (std::vector<TrapController*>{extra}));
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SpikeTrap), 2);

    manager->ClearAllTrapLists();
    // Counts are recomputed from the lists, now empty, although the spike traps are still in the
    // scene.
    manager->UpdateTrapCounts();
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SpikeTrap), 0);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 0);
}

TEST_F(TrapRegistry, DestroyedTrapsDropOutOfTheCounts) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 3);
    Start();
    // The objects are gone after the next frame, so spikes[1] and spikes[2] must not be used from
    // there on.
    engine::Destroy(spikes[1]->gameObject());
    engine::Destroy(spikes[2]->gameObject());
    engine_.Step();
    manager->UpdateTrapCounts();
    EXPECT_EQ(manager->GetTotalTrapCount(TrapType::SpikeTrap), 1);
    EXPECT_EQ(manager->GetActiveTrapCount(TrapType::SpikeTrap), 1);
}

TEST_F(TrapRegistry, OnlyShownTrapsAreDisabledOrRetimed) {
    StoredSettings::SetInt("TrapCount_SpikeTrap", 1);
    Start();
    // No frame runs between these commands and the checks, so the half second cannot run out.
    manager->TemporarilyDisableActiveTrapType(TrapType::SpikeTrap, 0.5f);
    manager->SetActiveTrapTypeFireRate(TrapType::SpikeTrap, 0.25f);
    EXPECT_TRUE(spikes[0]->isDisabled);
    EXPECT_FALSE(spikes[1]->isDisabled);
    EXPECT_FLOAT_EQ(spikes[0]->fireRate, 0.25f);
    // Holds only while the default fire rate differs from 0.25.
    EXPECT_NE(spikes[1]->fireRate, 0.25f);
    EXPECT_EQ(manager->GetActiveTrapsOfType(TrapType::SpikeTrap), (std::vector<TrapController*>{spikes[0]}));
}

TEST_F(TrapRegistry, DebugOperationsShowAndHideEveryTypeAndClearingDeletesTheKeys) {
    Start();
    manager->DebugActivateAllTraps();
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ShownOf(slows), (std::vector<bool>{true, true}));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SlowTrap"), 2);
    EXPECT_FALSE(StoredSettings::HasKey("TrapCount_Turret")) << "an empty type's count does not change";

    manager->DebugUpgradeAllTraps();
    // Hiding writes the count and must leave the level alone, so the stored level is still 2
    // below.
    manager->DebugDeactivateAllTraps();
    EXPECT_EQ(ShownOf(spikes), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(StoredSettings::GetInt("TrapCount_SpikeTrap", -1), 0);
    EXPECT_EQ(StoredSettings::GetInt("TrapLevel_SpikeTrap"), 2);

    manager->ClearTrapStoredSettings();
    for (const char* key : {"TrapCount_SpikeTrap", "TrapLevel_SpikeTrap", "TrapCount_SlowTrap", "TrapLevel_SlowTrap"})
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
}

TEST(TrapTypeDataKeys, AreBuiltFromTheTypesName) {
    // The keys use the enumerator's name exactly as spelled. Renaming one changes its keys, and
    // values stored under the old name are no longer found.
    const std::vector<std::tuple<TrapType, std::string, std::string>> cases = {
        {TrapType::SpikeTrap, "TrapCount_SpikeTrap", "TrapLevel_SpikeTrap"},
        {TrapType::MachineGun, "TrapCount_MachineGun", "TrapLevel_MachineGun"},
        {TrapType::EletricTrap, "TrapCount_EletricTrap", "TrapLevel_EletricTrap"},
        {TrapType::GrenadeLauncher, "TrapCount_GrenadeLauncher", "TrapLevel_GrenadeLauncher"},
    };
    for (const auto& [type, count, level] : cases) {
        const TrapTypeData data = EntryOf(type);
        EXPECT_EQ(data.StorageKey(), count);
        EXPECT_EQ(data.StorageKeyLevel(), level);
    }
}

TEST(TrapTypeDataKeys, LoadGivesTheDefaultsWhenAbsentAndReadsBackWhatWasSaved) {
    engine::Engine engine;
    // Starts away from the defaults, so the 0 and 1 below can only come from the load.
    TrapTypeData data = EntryOf(TrapType::FlameThrower, 4, 6);
    data.LoadFromStoredSettings();
    EXPECT_EQ(data.activeTrapCount, 0);
    EXPECT_EQ(data.trapLevel, 1);
    data.activeTrapCount = 2;
    data.trapLevel = 5;
    data.SaveToStoredSettings();
    // A second entry of the same type shares the keys; it starts at 0 and 1, so reading 2 and 5
    // proves the round trip.
    TrapTypeData read = EntryOf(TrapType::FlameThrower);
    read.LoadFromStoredSettings();
    EXPECT_EQ(read.activeTrapCount, 2);
    EXPECT_EQ(read.trapLevel, 5);
    read.ClearStoredSettings();
    EXPECT_FALSE(StoredSettings::HasKey("TrapCount_FlameThrower"));
    EXPECT_FALSE(StoredSettings::HasKey("TrapLevel_FlameThrower"));
}

}  // namespace
