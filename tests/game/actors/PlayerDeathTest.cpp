/*
 * Follows the player from death to one of two ends: the level fails after three seconds, or the
 * Revive perk brings the player back after four. A dead train rules the revival out. SetUp puts
 * the game in Playing, so that a failure shows as a change to GameOver, and the waits stop shortly
 * before and after the moment in question. The last tests cover pausing and the room events, which
 * switch the same mode and movement flags that death does.
 */
#include "game/actors/TrainStates.h"
#include "game/level/RoomManager.h"
#include "tests/game/actors/PlayerRig.h"

namespace {

class PlayerDeath : public PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        game->SetGameState(GameStates::Playing);
    }
    int Revivals() const {
        int count = 0;
        // A destroyed object can still be in the list while its removal is pending, so it is left
        // out of the count.
        for (const auto& o : engine_->scene().objects()) count += o->name() == "Revival" && !o->destroyPending();
        return count;
    }
};

TEST_F(PlayerDeath, WithoutTheRevivePerkTheLevelFailsThreeSecondsAfterDeath) {
    PlayerStates& p = MakePlayer();
    int deaths = 0;
    PlayerStates::OnPlayerDeath += [&deaths] { ++deaths; };
    // 150 against 100 health: the result stops at 0 and does not go to -50.
    p.TakeDamage(150.0f);
    EXPECT_TRUE(p.isDead);
    EXPECT_FLOAT_EQ(p.currentHealth, 0.0f);
    EXPECT_EQ(p.currentMode, PlayerMode::Passive);
    EXPECT_EQ(deaths, 1);
    p.Die();
    EXPECT_EQ(deaths, 1) << "a second death during the wait is ignored";
    Seconds(2.9);
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    Seconds(0.2);
    EXPECT_EQ(game->GameState(), GameStates::GameOver);
    EXPECT_TRUE(p.isDead) << "no revival without the perk";
}

TEST_F(PlayerDeath, WithTheRevivePerkEveryDeathRevivesAtHalfHealthFourSecondsLater) {
    perks->SetPerkUsage(PerkType::Revive, 1);
    PlayerStates& p = MakePlayer();
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        // Enough to kill from full health in the first round and from the revived 50 in the
        // second.
        p.TakeDamage(500.0f);
        ASSERT_TRUE(p.isDead);
        // Also past the three seconds after which the level fails without the perk. The 0.2 s that
        // follow cross the fourth second.
        Seconds(3.9);
        EXPECT_TRUE(p.isDead);
        EXPECT_EQ(animator->GetBool("isDead"), true);
        EXPECT_FALSE(controller->canMove);
        Seconds(0.2);
        EXPECT_FALSE(p.isDead);
        EXPECT_FLOAT_EQ(p.currentHealth, 50.0f);
        EXPECT_EQ(p.currentMode, PlayerMode::Active);
        EXPECT_TRUE(controller->canMove);
        EXPECT_EQ(animator->GetBool("isDead"), false);
        EXPECT_EQ(game->GameState(), GameStates::Playing);
        EXPECT_EQ(perks->GetCurrentUsage(PerkType::Revive), 1) << "reviving does not use the perk up";
        EXPECT_EQ(Revivals(), 1) << "the revival effect shows, and the last one has gone";
    }
}

TEST_F(PlayerDeath, TheTrainsDeathFailsTheLevelEvenWithTheRevivePerk) {
    perks->SetPerkUsage(PerkType::Revive, 1);
    PlayerStates& p = MakePlayer();
    TrainStates& train = engine_->scene().CreateObject("Train").AddComponent<TrainStates>();
    train.Die();
    EXPECT_TRUE(p.isDead) << "the train's death takes the player with it";
    Seconds(3.1);
    EXPECT_EQ(game->GameState(), GameStates::GameOver);
    // Brings the wait to 4.1 s, past the time a revival would have come.
    Seconds(1.0);
    EXPECT_TRUE(p.isDead) << "no revival beside a dead train";
}

TEST_F(PlayerDeath, ATrainThatDiesWhileThePlayerIsDownFailsTheLevelInsteadOfTheRevival) {
    perks->SetPerkUsage(PerkType::Revive, 1);
    PlayerStates& p = MakePlayer();
    TrainStates& train = engine_->scene().CreateObject("Train").AddComponent<TrainStates>();
    p.Die();
    Seconds(2.0);
    train.Die();
    // Now 4.1 s after the player's death but only 2.1 s after the train's. The failure therefore
    // comes when the revival was due, not three seconds after the train died.
    Seconds(2.1);
    EXPECT_EQ(game->GameState(), GameStates::GameOver) << "at the revival's time";
    EXPECT_TRUE(p.isDead);
}

TEST_F(PlayerDeath, AResumeWhileDeadLeavesThePlayerDownUntilItsRevival) {
    perks->SetPerkUsage(PerkType::Revive, 1);
    PlayerStates& p = MakePlayer();
    p.Die();
    game->PauseTheGame();
    game->ResumeTheGame();
    // Resuming makes even a dead player Active, so the mode alone cannot keep it from being hurt
    // or walking; isDead has to do that.
    EXPECT_EQ(p.currentMode, PlayerMode::Active);
    // Die() was called directly and took no health, so an unchanged 100 shows that this hit was
    // refused.
    p.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f) << "being dead still blocks damage";
    EXPECT_FALSE(controller->canMove);
    const engine::Vec3 from = controller->transform().position();
    engine::Input::SetJoystick(engine::Vec2(0.0f, 1.0f));
    Seconds(1.0);
    EXPECT_LT(glm::distance(controller->transform().position(), from), 1e-3f) << "a dead player does not walk";
    // With the second above, 4.1 s since the death: the pause and resume did not cancel the
    // revival.
    Seconds(3.1);
    EXPECT_FALSE(p.isDead);
    EXPECT_TRUE(controller->canMove);
}

TEST_F(PlayerDeath, ADeactivatedPlayerDropsThePendingFailure) {
    PlayerStates& p = MakePlayer();
    p.Die();
    p.gameObject().SetActive(false);
    // A second longer than the failure would have taken.
    Seconds(4.0);
    EXPECT_EQ(game->GameState(), GameStates::Playing);
}

TEST_F(PlayerDeath, PauseMakesThePlayerPassiveAndStillAndResumeBringsItBack) {
    PlayerStates& p = MakePlayer();
    game->PauseTheGame();
    EXPECT_EQ(p.currentMode, PlayerMode::Passive);
    EXPECT_FALSE(controller->canMove);
    EXPECT_FALSE(animator->enabled());
    p.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    game->ResumeTheGame();
    EXPECT_EQ(p.currentMode, PlayerMode::Active);
    EXPECT_TRUE(controller->canMove);
    EXPECT_TRUE(animator->enabled());
    p.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 90.0f);
}

TEST_F(PlayerDeath, APauseThatEndedWhileThePlayerWasPutAwayEndsForItOnTheNextRoom) {
    PlayerStates& p = MakePlayer();
    game->PauseTheGame();
    p.gameObject().SetActive(false);  // the room's objects hide between rooms
    game->ResumeTheGame();
    p.gameObject().SetActive(true);
    EXPECT_EQ(p.currentMode, PlayerMode::Passive) << "it missed the resume";
    // Raised without a room, so the player's handler must not depend on one. Entering a room has
    // to undo the pause by itself here, because the resume went out while the player was inactive.
    RoomManager::OnRoomEnter.Raise(nullptr);
    EXPECT_EQ(p.currentMode, PlayerMode::Active);
    EXPECT_TRUE(controller->canMove);
    EXPECT_TRUE(animator->enabled());
}

}  // namespace
