/*
 * Checks when the train's shield and health come back after a hit, and what stops or keeps that
 * going. Each test hits the train at game second 1, reports a room to RoomManager's static calls,
 * then lets frames run and compares the values. The waits end a little before or after a due
 * moment, so frame rounding cannot tip a result.
 */
#include <gtest/gtest.h>

#include "game/level/RoomManager.h"
#include "tests/game/actors/TrainRig.h"

namespace {

class TrainRegeneration : public TrainRig {
protected:
    // The train hit to 50 health and 0 shield at game second 1.
    void HitAtOneSecond() {
        // The train starts on this first frame, so it must run before any damage. The shield's 10
        // absorb part of the 60, and the other 50 leave 100 - 50 = 50 health.
        engine_->Step();
        Wait(1.0f);
        train->TakeDamage(60.0f);
        ASSERT_FLOAT_EQ(train->currentHealth, 50.0f);
    }
};

TEST_F(TrainRegeneration, OutsideRepairRoomsNothingComesBack) {
    HitAtOneSecond();
    RoomManager::OnRoomStarted(&combatRoom);
    Wait(20.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 50.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f);
}

TEST_F(TrainRegeneration, InARepairRoomShieldAndHealthReturnAfterTheirDelays) {
    HitAtOneSecond();
    RoomManager::OnRoomStarted(&repairRoom);
    Wait(2.9f);
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f) << "3 s after the hit at the earliest";
    // Now 2.9 + 0.2 = 3.1 s after the hit, just past the shield's delay.
    Wait(0.2f);
    EXPECT_FLOAT_EQ(train->currentShield, 8.0f) << "the first shield step at once";
    EXPECT_FLOAT_EQ(train->currentHealth, 50.0f);
    // At 4.1 s a second shield step of 8 would make 16, which the maximum cuts to 10. Health has
    // its own delay and takes its first step of 5.
    Wait(1.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f) << "capped at the maximum";
    EXPECT_FLOAT_EQ(train->currentHealth, 55.0f) << "4 s after the hit";
    Wait(1.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 60.0f);
    EXPECT_FALSE(train->IsRegeneratingShield()) << "a full shield ends its routine";
}

TEST_F(TrainRegeneration, AHitStopsItAndRestartsTheDelay) {
    HitAtOneSecond();
    RoomManager::OnRoomStarted(&repairRoom);
    // 4.5 s falls between the first health step at 4 s and the next at 5 s, so exactly one step
    // has landed.
    Wait(4.5f);
    ASSERT_FLOAT_EQ(train->currentHealth, 55.0f);
    train->TakeDamage(15.0f);  // the shield's 10 and 5 on health
    EXPECT_FALSE(train->IsRegeneratingHealth());
    EXPECT_FLOAT_EQ(train->currentHealth, 50.0f);
    // The delay counts from the second hit: nothing at 3.9 s, one step of 5 at 4.1 s.
    Wait(3.9f);
    EXPECT_FLOAT_EQ(train->currentHealth, 50.0f);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(train->currentHealth, 55.0f);
}

TEST_F(TrainRegeneration, ARunningRoutineOutlivesTheRoomButNoNewOneStarts) {
    HitAtOneSecond();
    RoomManager::OnRoomStarted(&repairRoom);
    // Long enough for the health routine to be running before the rooms complete.
    Wait(4.1f);
    RoomManager::OnRoomCompleted(&combatRoom);
    EXPECT_TRUE(train->canRegenerate) << "only a repair room's completion ends it";
    RoomManager::OnRoomCompleted(&repairRoom);
    EXPECT_FALSE(train->canRegenerate);
    // From 55 health, nine more steps of 5 reach 100, well within 20 s.
    Wait(20.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f) << "the routine runs on until full";
    train->TakeDamage(30.0f);  // the shield's 10 and 20 on health
    // The room is over, so this new hit starts no routine and both values stay as the hit left
    // them.
    Wait(10.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 80.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f);
}

}  // namespace
