/*
 * Checks how a weapon goes from locked to owned to equipped, and what each route costs in coins.
 * Unlocked flags are integers in the stored settings and coins sit in ResourcesManager, so a test
 * sets both, acts, then reads both back. Tests that buy or equip call MakePlayer first, because
 * they act through the weapons manager. The armory tests reach the same choice through a trigger
 * pickup or a button index, and need a started room so that its completion can be observed.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/runtime/StoredSettings.h"
#include "game/actors/ArmoryPickups.h"
#include "game/actors/WeaponSelectionObject.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "tests/game/actors/WeaponsRig.h"
#include "tests/support/StoredOnDisk.h"

namespace {

using engine::StoredSettings;
using engine::Vec3;

class WeaponsUnlock : public WeaponsRig {
protected:
    float Coins() const { return ResourcesManager::AvailableAmount(ResourceType::Coins); }

    // An armory room offering the gun and the shotgun, started.
    RoomManager& EnterArmory() {
        room = std::make_unique<RoomData>();
        room->roomId = "armory-1";
        room->roomType = RoomType::Armory;
        // The order counts: OnWeaponSelected takes an index into this list, so 0 is the gun and 1
        // the shotgun.
        room->availableWeapons = {eWeapon::Gun, eWeapon::Shotgun};
        RoomManager& rooms = engine_->scene().CreateObject("RoomManager").AddComponent<RoomManager>();
        // The manager lives through one frame before it is handed a room.
        engine_->Step();
        rooms.SetupRoom(room.get());
        rooms.StartRoom();
        return rooms;
    }

    // SetupRoom receives a raw pointer, so the fixture keeps the data alive while the room is in
    // use.
    std::unique_ptr<RoomData> room;
};

TEST_F(WeaponsUnlock, OnAFreshInstallTheGunReadsUnlockedAndStoresIt) {
    ASSERT_FALSE(StoredSettings::HasKey("GunisUnlocked"));
    EXPECT_TRUE(gun->weaponData.isUnlocked());
    // Reading the flag has a side effect: the key was absent above and holds 1 now. The default of
    // -1 tells an absent key from a stored 0.
    EXPECT_EQ(StoredSettings::GetInt("GunisUnlocked", -1), 1);
    EXPECT_FALSE(shotgun->weaponData.isUnlocked());
    EXPECT_FALSE(StoredSettings::HasKey("ShotgunisUnlocked")) << "reading another weapon writes nothing";
    StoredSettings::SetInt("ShotgunisUnlocked", 2);
    EXPECT_FALSE(shotgun->weaponData.isUnlocked()) << "only 1 is unlocked";
    shotgun->weaponData.setIsUnlocked(true);
    EXPECT_EQ(StoredSettings::GetInt("ShotgunisUnlocked", -1), 1);
    // Even a stored 0 does not lock the gun, unlike the shotgun, whose flag is taken as it stands.
    StoredSettings::SetInt("GunisUnlocked", 0);
    EXPECT_TRUE(gun->weaponData.isUnlocked());
}

// The two cases sit on either side of the price of 300: with 299 the purchase is refused and 299
// stay, with 300 it succeeds and leaves 0.
TEST_F(WeaponsUnlock, UnlockingPaysOnlyWhenThePriceIsThere) {
    struct Case {
        float coins;
        bool unlocked;
        float left;
    };
    MakePlayer();
    int heard = 0;
    // Adds 1 for the shotgun and 0 for another weapon. The handler refers to a local variable, so
    // it has to be removed before the test returns.
    const auto counting = [&heard](eWeapon w) { heard += w == eWeapon::Shotgun; };
    WeaponsManager::OnWeaponUnlocked += counting;
    for (const Case& k : {Case{299.0f, false, 299.0f}, Case{300.0f, true, 0.0f}}) {
        SCOPED_TRACE(k.coins);
        // Locking again and clearing the count keep the cases independent of their order.
        shotgun->weaponData.setIsUnlocked(false);
        ResourcesManager::SetAmount(ResourceType::Coins, k.coins);
        heard = 0;
        // The play count runs on through the test, so each case compares against its own starting
        // value.
        const int buys = Plays("sounds/Buy.wav");
        EXPECT_EQ(weapons->UnlockWeapon(eWeapon::Shotgun), k.unlocked);
        EXPECT_EQ(shotgun->weaponData.isUnlocked(), k.unlocked);
        EXPECT_FLOAT_EQ(Coins(), k.left);
        EXPECT_EQ(heard, k.unlocked ? 1 : 0);
        EXPECT_EQ(Plays("sounds/Buy.wav") - buys, k.unlocked ? 1 : 0);
    }
    WeaponsManager::OnWeaponUnlocked -= counting;
}

// A purchase on a store on disk.
class WeaponsPurchase : public WeaponsUnlock {
protected:
    void SetUp() override {
        // The folder is chosen before the base SetUp, so that the engine made there stores its
        // data in it.
        dataDir = testsupport::FreshFolder();
        WeaponsUnlock::SetUp();
    }
    void TearDown() override {
        WeaponsUnlock::TearDown();
        // The engine goes before its folder does, so that its shutdown never meets a deleted
        // directory.
        engine_.reset();
        std::filesystem::remove_all(dataDir);
    }
};

// Looks at the disk from inside the purchase, at two moments: when the coins change and when the
// unlock is announced.
TEST_F(WeaponsPurchase, PaymentAndWeaponReachTheDiskTogetherBeforeThePurchaseIsAnnounced) {
    MakePlayer();
    ResourcesManager::SetAmount(ResourceType::Coins, 300.0f);
    const engine::SettingsStore& store = engine_->Get<engine::SettingsStore>();
    const testsupport::StoredValues before = testsupport::OnDisk(dataDir);
    const std::uint64_t syncs = store.syncs();
    std::vector<testsupport::StoredValues> whilePaying;
    const auto paying = [&](ResourceType) { whilePaying.push_back(testsupport::OnDisk(dataDir)); };
    std::uint64_t syncsWhenAnnounced = 0;
    // Records how many syncs had happened by the time listeners hear of the weapon. One more than
    // before means payment and weapon shared a single sync, already done.
    const auto announced = [&](eWeapon) { syncsWhenAnnounced = store.syncs(); };
    ResourcesManager::OnCurrencyChange += paying;
    WeaponsManager::OnWeaponUnlocked += announced;
    const bool bought = weapons->UnlockWeapon(eWeapon::Shotgun);
    // Both handlers are removed before the first ASSERT, which returns early on failure and would
    // leave them holding references to dead locals.
    ResourcesManager::OnCurrencyChange -= paying;
    WeaponsManager::OnWeaponUnlocked -= announced;

    ASSERT_TRUE(bought);
    ASSERT_EQ(whilePaying.size(), 1u);
    EXPECT_EQ(whilePaying[0], before) << "a kill halfway through the purchase keeps the coins and no weapon";
    EXPECT_EQ(syncsWhenAnnounced, syncs + 1);
    const testsupport::StoredValues after = testsupport::OnDisk(dataDir);
    EXPECT_EQ(std::get<int>(after.at("ShotgunisUnlocked")), 1);
    EXPECT_NE(after, before);
}

TEST_F(WeaponsUnlock, AWeaponAlreadyOwnedIsNotPaidForAgain) {
    MakePlayer();
    // 700 coins would cover two purchases at 300. One leaves 400, a second charge would leave 100.
    ResourcesManager::SetAmount(ResourceType::Coins, 700.0f);
    ASSERT_TRUE(weapons->UnlockWeapon(eWeapon::Shotgun));
    EXPECT_TRUE(weapons->UnlockWeapon(eWeapon::Shotgun));
    EXPECT_FLOAT_EQ(Coins(), 400.0f);
}

TEST_F(WeaponsUnlock, AForcedUnlockIsFreeAndEquipsTheWeapon) {
    MakePlayer();
    // 50 coins are far below the price, so an ordinary purchase would be refused.
    ResourcesManager::SetAmount(ResourceType::Coins, 50.0f);
    weapons->ForceUnlockWeapon(eWeapon::Shotgun);
    EXPECT_TRUE(shotgun->weaponData.isUnlocked());
    EXPECT_FLOAT_EQ(Coins(), 50.0f);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Shotgun);
    EXPECT_EQ(WeaponsManager::_equipedWeapon, eWeapon::Shotgun);
}

TEST_F(WeaponsUnlock, WalkingIntoAnUnaffordablePickupEquipsItAndEndsTheArmoryRoom) {
    ResourcesManager::SetAmount(ResourceType::Coins, 100.0f);
    MakePlayer([](engine::GameObject& p) { p.AddComponent<engine::CapsuleCollider>(); });
    // The player waits 10 units away, so that the step after the pickup is made does not trigger
    // it yet.
    weapons->transform().SetPosition(Vec3(0, 0, 10));
    RoomManager& rooms = EnterArmory();
    engine::GameObject& stand = engine_->scene().CreateObject("Armory");
    stand.AddComponent<ArmoryPickups>();
    // The pickup is a child of the stand, which is what lets toggling the stand bring it back
    // below.
    engine::GameObject& pickup = engine_->scene().CreateObject("Shotgun Pickup", &stand.transform());
    pickup.AddComponent<engine::BoxCollider>().isTrigger = true;
    pickup.AddComponent<WeaponSelectionObject>().weapon = eWeapon::Shotgun;
    engine_->Step();
    ASSERT_TRUE(rooms.IsRoomInProgress());
    const int buys = Plays("sounds/Buy.wav");

    weapons->transform().SetPosition(Vec3(0, 0, 0.5f));
    Seconds(0.1);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Shotgun) << "equipped although not bought";
    EXPECT_FLOAT_EQ(weapons->fireRate, 2.0f);
    EXPECT_FALSE(shotgun->weaponData.isUnlocked());
    EXPECT_FLOAT_EQ(Coins(), 100.0f);
    EXPECT_TRUE(rooms.IsRoomCompleted());
    EXPECT_FALSE(pickup.activeSelf());
    // The sound plays once although no coins were taken, so it does not prove a purchase.
    EXPECT_EQ(Plays("sounds/Buy.wav") - buys, 1);

    stand.SetActive(false);
    stand.SetActive(true);
    EXPECT_TRUE(pickup.activeSelf()) << "the next armory visit shows it again";
}

TEST_F(WeaponsUnlock, AnythingButThePlayerLeavesThePickupAlone) {
    MakePlayer();
    RoomManager& rooms = EnterArmory();
    engine::GameObject& pickup = engine_->scene().CreateObject("Shotgun Pickup");
    pickup.AddComponent<engine::BoxCollider>().isTrigger = true;
    pickup.AddComponent<WeaponSelectionObject>().weapon = eWeapon::Shotgun;
    // The enemy stands 0.2 from the pickup at the origin, closer than the 0.5 at which the player
    // takes it in the test above.
    MakeEnemy(Vec3(0, 0, 0.2f));
    Seconds(0.1);
    EXPECT_TRUE(pickup.activeSelf());
    EXPECT_FALSE(rooms.IsRoomCompleted());
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Gun);
}

TEST_F(WeaponsUnlock, AWeaponButtonTakesTheRoomsWeaponAsItsPickupWould) {
    ResourcesManager::SetAmount(ResourceType::Coins, 300.0f);
    MakePlayer();
    RoomManager& rooms = EnterArmory();
    rooms.OnWeaponSelected(1);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Shotgun);
    EXPECT_TRUE(shotgun->weaponData.isUnlocked());
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_TRUE(rooms.IsRoomCompleted());
    // The first choice completed the room, so choosing the gun now changes nothing.
    rooms.OnWeaponSelected(0);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Shotgun) << "one choice per room";
}

}  // namespace
