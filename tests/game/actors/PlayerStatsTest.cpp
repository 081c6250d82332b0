/*
 * Checks how the player takes its stats from the upgrade data when it starts, how a triggered stat
 * change reloads them, and how a repair room heals it over time. The data is set before
 * MakePlayer, whose first frame completes the loading. Room events are raised by hand, so no real
 * room has to run.
 */
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "tests/game/actors/PlayerRig.h"

namespace {

class PlayerStats : public PlayerRig {};

TEST_F(PlayerStats, StartLoadsHealthShieldSpeedRangeAndRegeneration) {
    // Each value differs from the rig's default, so a stat that kept its default would fail.
    SetPlayerStats(120.0f, 30.0f, 7.5f, 4.0f, 3.0f);
    PlayerStates& p = MakePlayer();
    EXPECT_FLOAT_EQ(p.maxHealth, 120.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 120.0f);
    EXPECT_TRUE(p.hasShield);
    EXPECT_FLOAT_EQ(p.maxShield, 30.0f);
    EXPECT_FLOAT_EQ(controller->maxMoveSpeed, 7.5f);
    EXPECT_FLOAT_EQ(controller->currentSpeed, 7.5f);
    EXPECT_FLOAT_EQ(p.currentAttackRadius, 8.0f) << "the equipped gun's range";
    EXPECT_FLOAT_EQ(p.healHealthAmountHealZone, 4.0f);
    EXPECT_FLOAT_EQ(p.healShieldAmountHealZone, 3.0f);
}

TEST_F(PlayerStats, HealthAndShieldAreRoundedHalfToEven) {
    struct Case {
        float value;
        float loaded;
    };
    // The halves tell the rounding rule apart: 100.5 goes down to 100 and 101.5 up to 102, where
    // rounding halves up would give 101 and 102.
    for (const Case& c : {Case{100.5f, 100.0f}, Case{101.5f, 102.0f}, Case{99.4f, 99.0f}, Case{99.6f, 100.0f}}) {
        SCOPED_TRACE(c.value);
        SetPlayerStats(c.value, c.value);
        PlayerStates& p = MakePlayer();
        EXPECT_FLOAT_EQ(p.maxHealth, c.loaded);
        EXPECT_FLOAT_EQ(p.maxShield, c.loaded);
        engine::Destroy(p.gameObject());
        // The step lets the removal happen, so the next case starts without the old player.
        engine_->Step();
    }
}

TEST_F(PlayerStats, ARaisedHealthStatRefillsToTheNewMaximum) {
    PlayerStates& p = MakePlayer();
    p.TakeDamage(30.0f);
    ASSERT_FLOAT_EQ(p.currentHealth, 70.0f);
    UpgradeProperty* health = playerData->GetProperty(PlayerPropertyType::PlayerHealth);
    health->valueAdditioner = 20.0f;
    playerData->IncreasePropertyLevel(PlayerPropertyType::PlayerHealth);
    // One level adds the increment, 100 + 20 = 120, and the reload fills health from 70 to 120
    // instead of adding 20 to it.
    PlayerStates::TriggerStatChange(eStat::Health);
    EXPECT_FLOAT_EQ(p.maxHealth, 120.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 120.0f);

    playerData->GetProperty(PlayerPropertyType::PlayerSpeed)->valueAdditioner = 1.0f;
    playerData->IncreasePropertyLevel(PlayerPropertyType::PlayerSpeed);
    PlayerStates::TriggerStatChange(eStat::Speed);
    EXPECT_FLOAT_EQ(controller->currentSpeed, 7.0f);

    // 120 - 20 leaves 100; a reload of health would have put it back to 120.
    p.TakeDamage(20.0f);
    PlayerStates::TriggerStatChange(eStat::XP);
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f) << "other stats reload nothing";
}

class PlayerHealZone : public PlayerRig {
protected:
    // The room is kept in a member because the event passes a plain pointer and the completion
    // event needs the same room later.
    void StartRoom(RoomType type) {
        room = std::make_unique<RoomData>();
        room->roomType = type;
        RoomManager::OnRoomStarted.Raise(room.get());
    }
    void TearDown() override {
        room.reset();
        PlayerRig::TearDown();
    }
    std::unique_ptr<RoomData> room;
};

// The shield absorbs 10 of the 40 damage and health the other 30. Each half second then gives 5
// health and 2 shield; the extra 0.05 s gets the run past the first tick. At the end, 20 damage
// takes the 2 shield and 18 health, hence 82.
TEST_F(PlayerHealZone, ARepairRoomHealsEachHalfSecondUntilItCompletes) {
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();
    p.TakeDamage(40.0f);  // shield 0, health 70
    StartRoom(RoomType::Repair);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(p.currentHealth, 75.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 2.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(p.currentHealth, 80.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 4.0f);

    p.RestoreHealthShieldToMax();
    Seconds(1.0);
    p.TakeDamage(15.0f);  // shield 0, health 95
    engine_->Step();
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f) << "the timers ran on while full, so this heal comes at once";
    EXPECT_FLOAT_EQ(p.currentShield, 2.0f);

    RoomManager::OnRoomCompleted.Raise(room.get());
    p.TakeDamage(20.0f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(p.currentHealth, 82.0f) << "no healing once the room is done";
}

TEST_F(PlayerHealZone, OtherRoomsAndNoRegenerationHealNothing) {
    struct Case {
        const char* name;
        RoomType type;
        float regeneration;
    };
    for (const Case& c : {Case{"combat room", RoomType::Combat, 5.0f}, Case{"no regeneration", RoomType::Repair, 0.0f}}) {
        SCOPED_TRACE(c.name);
        SetPlayerStats(100.0f, 0.0f, 6.0f, c.regeneration);
        PlayerStates& p = MakePlayer();
        p.TakeDamage(40.0f);
        StartRoom(c.type);
        // Long enough for four heals, which would show if either case healed.
        Seconds(2.0);
        EXPECT_FLOAT_EQ(p.currentHealth, 60.0f);
        engine::Destroy(p.gameObject());
        engine_->Step();
    }
}

}  // namespace
