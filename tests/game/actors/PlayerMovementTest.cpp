/*
 * Moves the player by stick, push and room events, then measures where it went and what its
 * animator was told. The stick is read once a frame while the movement runs in fixed physics
 * steps, so most tests take one step after MakePlayer before they measure. A push overrides the
 * stick until it has faded, and a completed room stops the player until the next one is entered.
 * The last two tests cover the camera zoom and the speed gained from it.
 */
#include <cmath>

#include "engine/runtime/Time.h"
#include "game/level/RoomManager.h"
#include "tests/game/actors/PlayerRig.h"

namespace {

class PlayerMovement : public PlayerRig {
protected:
    // Drops the height so that directions compare on the ground alone. The vector needs some
    // horizontal length, since a zero vector cannot be normalised.
    engine::Vec3 Flat(engine::Vec3 v) const {
        v.y = 0.0f;
        return glm::normalize(v);
    }
    engine::Vec3 Position() const { return controller->transform().position(); }
};

TEST_F(PlayerMovement, StartLandsThePlayerOnTheMeshBelowTheRespawnPoint) {
    // Made away from the respawn point, so a player that was never moved there would be caught at
    // x = 5.
    MakePlayer(engine::Vec3(5.0f, 0.0f, 5.0f));
    engine_->Step();
    ASSERT_TRUE(controller->GetAgent()->isOnNavMesh());
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 0.2f) << "on the floor, not 2.3 above it";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
    // The agent must leave the rotation alone, because the controller turns the player itself.
    EXPECT_FALSE(controller->GetAgent()->updateRotation);
}

TEST_F(PlayerMovement, TheStickMovesAlongTheCamerasViewOnTheGround) {
    // Turned a quarter round and looking down: stick up is the camera's flat forward.
    cameraObject->transform().SetEulerAngles(engine::Vec3(45.0f, 90.0f, 0.0f));
    const engine::Vec3 forward = Flat(cameraObject->transform().forward());
    const engine::Vec3 right = Flat(cameraObject->transform().right());
    MakePlayer();
    engine_->Step();
    struct Case {
        const char* name;
        engine::Vec2 stick;
        engine::Vec3 along;
    };
    // Three different strengths as well as directions: 0.5, 1, and about 0.85 for the diagonal.
    for (const Case& c : {Case{"up", {0.0f, 0.5f}, forward}, Case{"right", {1.0f, 0.0f}, right},
                          Case{"down-left", {-0.6f, -0.6f}, -glm::normalize(forward + right)}}) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 from = Position();
        engine::Input::SetJoystick(c.stick);
        Seconds(1.0);
        const engine::Vec3 moved = Position() - from;
        // Distance after one second: half a stick gives half of currentSpeed. The tolerance of 15
        // percent leaves room for getting under way.
        const float expected = glm::length(c.stick) * controller->currentSpeed;
        EXPECT_NEAR(glm::length(moved), expected, 0.15f * expected) << "the stick's magnitude scales the speed";
        EXPECT_GT(glm::dot(Flat(moved), c.along), 0.99f);
        EXPECT_GT(glm::dot(Flat(controller->transform().forward()), c.along), 0.9f) << "turned to the movement";
        EXPECT_NEAR(animator->GetFloat("Speed"), glm::length(c.stick), 1e-4f);
        // Back to rest at the origin, so no row starts with the motion of the one before.
        engine::Input::SetJoystick(engine::Vec2(0.0f));
        controller->TeleportTo(engine::Vec3(0.0f));
        engine_->Step();
    }
}

TEST_F(PlayerMovement, ATinyStickDeflectionOnlyTellsTheAnimation) {
    MakePlayer();
    engine_->Step();
    const engine::Vec3 from = Position();
    const engine::Quat facing = controller->transform().rotation();
    // Too small to walk or turn, yet the animator still receives the 0.05 itself.
    engine::Input::SetJoystick(engine::Vec2(0.05f, 0.0f));
    Seconds(0.5);
    EXPECT_LT(glm::distance(Position(), from), 1e-3f);
    EXPECT_TRUE(controller->GetAgent()->isStopped());
    EXPECT_TRUE(engine::SameRotation(controller->transform().rotation(), facing));
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Angle"), 0.0f);
}

TEST_F(PlayerMovement, TheAngleTellsTheSideOfTheMovementFromTheFacing) {
    MakePlayer();
    engine_->Step();
    struct Case {
        engine::Vec2 stick;
        float sign;
    };
    // Facing +Z, a move to the right gives a positive angle and one to the left a negative one.
    for (const Case& c : {Case{{1.0f, 0.0f}, 1.0f}, Case{{-1.0f, 0.0f}, -1.0f}}) {
        SCOPED_TRACE(c.sign);
        engine::Input::SetJoystick(c.stick);
        engine_->Step();  // the physics steps take the stick the frame has read
        controller->transform().SetRotation(engine::IdentityQuat());  // facing +Z, the camera's forward
        engine_->Step();
        // Read after at most one physics step's turn of a quarter round.
        const float angle = animator->GetFloat("Angle");
        // The angle starts at 90 and shrinks as the player turns towards its movement. Multiplying
        // by the sign lets one range serve both sides.
        EXPECT_GT(angle * c.sign, 45.0f);
        EXPECT_LE(angle * c.sign, 90.0f + 1e-3f);
    }
    engine::Input::SetJoystick(engine::Vec2(0.0f));
    engine_->Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("Angle"), 0.0f) << "no angle while standing";
}

TEST_F(PlayerMovement, APushCarriesThePlayerAndFadesAwayWhileTheStickIsIgnored) {
    MakePlayer();
    engine_->Step();
    const engine::Vec3 from = Position();
    engine::Input::SetJoystick(engine::Vec2(0.0f, 1.0f));
    // The direction's length of 3 is dropped, so the force starts at 10, not 30.
    controller->Push(engine::Vec3(3.0f, 0.0f, 0.0f), 10.0f, 0.3f);
    EXPECT_TRUE(controller->isPushed);
    EXPECT_NEAR(controller->pushForce.x, 10.0f, 1e-4f) << "the direction is normalised";
    // With 0.02 s steps the force keeps 0.9 of itself a step: 44 steps to fall below 0.1.
    Seconds(0.8);
    // After 40 steps the force is 10 * 0.9^40, about 0.15, still above the limit of 0.1.
    EXPECT_TRUE(controller->isPushed);
    EXPECT_LT(controller->pushForce.x, 10.0f * 0.9f * 0.9f);
    EXPECT_NEAR(Position().z - from.z, 0.0f, 0.05f) << "the stick is ignored while pushed";
    // Ten more steps go past the 44th, where the force falls to about 0.097 and is cleared. By
    // then the push has carried the player about 1.98 units.
    Seconds(0.2);
    EXPECT_FALSE(controller->isPushed);
    EXPECT_EQ(controller->pushForce, engine::Vec3(0.0f));
    // The sum of 10 * 0.02 * 0.9^k over the 44 steps.
    EXPECT_NEAR(Position().x - from.x, 2.0f * (1.0f - std::pow(0.9f, 44.0f)), 0.05f);
    // The stick has been held up all along, so walking resumes without new input.
    Seconds(0.1);
    EXPECT_GT(Position().z - from.z, 0.1f) << "the stick counts again once the push is over";
}

TEST_F(PlayerMovement, APushWithoutDirectionEndsOnTheNextStep) {
    MakePlayer();
    engine_->Step();
    // Normalising a zero direction would give NaN, so the force must come out as exactly zero. The
    // pushed flag is still set, and the next physics step clears it.
    controller->Push(engine::Vec3(0.0f), 10.0f, 0.3f);
    EXPECT_TRUE(controller->isPushed);
    EXPECT_EQ(controller->pushForce, engine::Vec3(0.0f));
    Seconds(engine::Time::FixedDelta());
    EXPECT_FALSE(controller->isPushed);
}

TEST_F(PlayerMovement, EnteringARoomTeleportsToTheRespawnPointAndClearsThePush) {
    MakePlayer();
    engine_->Step();
    engine::Input::SetJoystick(engine::Vec2(1.0f, 0.0f));
    // Walks away from the respawn point first, so that being back at zero later proves the
    // teleport.
    Seconds(0.5);
    controller->Push(engine::Vec3(1.0f, 0.0f, 0.0f), 8.0f, 0.3f);
    RoomManager::OnRoomCompleted.Raise(nullptr);
    EXPECT_FALSE(controller->canMove);
    EXPECT_FALSE(controller->isPushed) << "a stop clears the push";
    // Pushed again after the stop has cleared the first push, so that entering the room must clear
    // one on its own.
    controller->Push(engine::Vec3(1.0f, 0.0f, 0.0f), 8.0f, 0.3f);
    // Released before the room is entered, or the player would walk off as soon as it may move.
    engine::Input::SetJoystick(engine::Vec2(0.0f));
    RoomManager::OnRoomEnter.Raise(nullptr);
    EXPECT_TRUE(controller->canMove);
    EXPECT_FALSE(controller->isPushed);
    EXPECT_EQ(controller->pushForce, engine::Vec3(0.0f));
    // Time for any leftover push or walking speed to show as a shift from the respawn point.
    Seconds(0.5);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f) << "standing still until new input";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerMovement, WithoutTheZoomFlagRunningNeverZoomsNorSpeedsUp) {
    MakePlayer();
    // A known start: still reading 0 after three seconds of running means the zoom was not
    // touched.
    cameras->SetZoomOutValue(0.0f);
    engine::Input::SetJoystick(engine::Vec2(0.0f, 1.0f));
    Seconds(3.0);
    EXPECT_FLOAT_EQ(controller->currentZoomValue, 0.0f);
    EXPECT_FLOAT_EQ(cameras->ZoomOutValue(), 0.0f);
    EXPECT_FLOAT_EQ(controller->currentSpeed, controller->maxMoveSpeed);
}

TEST_F(PlayerMovement, WithTheZoomFlagAFullStickZoomsOutThenRunsFasterAndReleasingZoomsBackIn) {
    MakePlayer();
    controller->cameraZoomOutWhenPlayerMoving = true;
    engine::Input::SetJoystick(engine::Vec2(0.0f, 1.0f));
    // One step only starts the zoom. The faster speed is checked after the six seconds below, once
    // the zoom has reached its maximum.
    engine_->Step();
    EXPECT_TRUE(controller->isZoomingToMax);
    Seconds(6.0);
    EXPECT_TRUE(controller->hasReachedMaxZoom);
    EXPECT_FLOAT_EQ(controller->currentZoomValue, controller->maxZoomValue);
    EXPECT_FLOAT_EQ(cameras->ZoomOutValue(), controller->maxZoomValue);
    EXPECT_FLOAT_EQ(controller->currentSpeed, controller->maxMoveSpeed * 1.2f);
    engine::Input::SetJoystick(engine::Vec2(0.0f));
    // Zooming back in takes time as well, and it clears hasReachedMaxZoom but leaves the speed as
    // it was.
    Seconds(8.0);
    EXPECT_FALSE(controller->hasReachedMaxZoom);
    EXPECT_FLOAT_EQ(controller->currentZoomValue, controller->minZoomValue);
    EXPECT_FLOAT_EQ(controller->currentSpeed, controller->maxMoveSpeed * 1.2f) << "kept until the speed is set again";
    // Announcing a change of the speed stat makes the controller set its speed anew, which drops
    // the factor of 1.2.
    PlayerStates::TriggerStatChange(eStat::Speed);
    EXPECT_FLOAT_EQ(controller->currentSpeed, controller->maxMoveSpeed);
}

}  // namespace
