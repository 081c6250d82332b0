/*
 * Drives an animator through its parameters and checks both the state it settles in and the pose
 * it gives the objects under it. Most tests build a Rig, set floats, bools or triggers, let some
 * frames run so that the change takes effect, and then read the state. The trap test builds its
 * own hierarchy instead, since its controller moves other children. Each test has an engine of its
 * own, but within a test the state carries over from one step to the next.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Members are built in the order they are declared, so the engine has to come first and the model
// before the limbs that hang under it. The references point into the engine's scene and last only
// as long as the engine does.
struct Rig {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& model = engine.scene().CreateObject("Model");
    engine::GameObject& leg = engine.scene().CreateObject("LegLeft", &model.transform());
    engine::GameObject& arm = engine.scene().CreateObject("ArmRight", &model.transform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();

    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.05 s gives 3 frames, 0.25 s gives 15.
    void Seconds(float s) { engine.RunFrames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
};

TEST(Animator, TheStateFollowsTheParameters) {
    Rig rig;
    struct Case {
        float speed;
        bool run;
        const char* state;
    };
    // The cases share one rig, so each one also tests leaving the state before it. A speed of 0.5
    // runs only because of the bool, and 0.05 is still slow enough to count as standing.
    for (const Case& c : {Case{0.0f, false, "Idle"}, Case{1.0f, false, "Walk"}, Case{5.0f, false, "Run"},
                          Case{0.5f, true, "Run"}, Case{0.05f, false, "Idle"}}) {
        SCOPED_TRACE(c.state);
        rig.animator.SetFloat("Speed", c.speed);
        rig.animator.SetBool("Run", c.run);
        rig.Seconds(0.05f);
        EXPECT_EQ(rig.animator.state(), c.state);
    }
}

TEST(Animator, TriggersPlayOnceAndDeathEndsEverything) {
    Rig rig;
    rig.animator.SetFloat("Speed", 1.0f);
    rig.animator.SetTrigger("Attack");
    // Six frames in, the attack is still playing. The further 0.6 s brings the total to 0.7 s, by
    // which time it has ended.
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.animator.state(), "Attack");
    EXPECT_FALSE(rig.animator.IsTriggerSet("Attack")) << "a trigger is used up by the state it starts";
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.animator.state(), "Walk") << "back to moving when the attack is over";
    rig.animator.SetTrigger("Death");
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.animator.state(), "Death");
    // A hit and a speed high enough for Run both try to pull the animator out of Death, and a full
    // second later neither has.
    rig.animator.SetTrigger("Hit");
    rig.animator.SetFloat("Speed", 6.0f);
    rig.Seconds(1.0f);
    EXPECT_EQ(rig.animator.state(), "Death");
    // Fallen over: the model's up axis now lies flat.
    EXPECT_NEAR(rig.model.transform().up().y, 0.0f, 1e-3f);
}

TEST(Animator, ADeathBoolHoldsDeathOnlyWhileSet) {
    for (const char* name : {"isDead", "IsDead", "Dead"}) {
        SCOPED_TRACE(name);
        // A new rig for each spelling, so a bool set under one name cannot hold Death for the
        // next.
        Rig rig;
        // Gives the animator a state other than Idle to return to once the bool is cleared.
        rig.animator.SetFloat("Speed", 1.0f);
        rig.animator.SetBool(name, true);
        rig.Seconds(0.1f);
        EXPECT_EQ(rig.animator.state(), "Death");
        rig.animator.SetTrigger("Hit");
        rig.Seconds(0.5f);
        EXPECT_EQ(rig.animator.state(), "Death") << "a hit does not interrupt death";
        rig.animator.SetBool(name, false);
        rig.Seconds(0.1f);
        EXPECT_EQ(rig.animator.state(), "Walk") << "clearing the bool brings the body back";
    }
}

TEST(Animator, WalkingSwingsTheLimbsAndStandingStillDoesNot) {
    Rig rig;
    rig.Seconds(0.2f);
    EXPECT_TRUE(engine::SameRotation(rig.leg.transform().localRotation(), engine::IdentityQuat()));
    rig.animator.SetFloat("Speed", 2.0f);
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rig.engine.Step();
        // A leg turned by an angle a from rest has a forward y of size sin(a), so the bound below
        // asks for more than 15 degrees. The largest value over 60 frames is kept because a single
        // sample could catch the leg near the middle of its swing.
        widest = std::max(widest, std::abs(rig.leg.transform().forward().y));
    }
    EXPECT_GT(widest, std::sin(glm::radians(15.0f))) << "the leg swings forward and back";
    rig.animator.SetTrigger("Attack");
    rig.Seconds(0.25f);
    EXPECT_GT(rig.arm.transform().forward().y, 0.5f) << "the arm is raised half way through the strike";
}

TEST(Animator, ParametersKeepTheirKindAndClipsCanBeReplaced) {
    Rig rig;
    rig.animator.SetInteger("Phase", 2);
    EXPECT_EQ(rig.animator.GetInteger("Phase"), 2);
    EXPECT_EQ(rig.animator.GetFloat("Phase"), 0.0f) << "an integer does not read as a float";
    EXPECT_EQ(rig.animator.GetFloat(engine::Animator::StringToHash("Missing")), 0.0f);
    EXPECT_EQ(engine::Animator::StringToHash("Speed"), engine::Animator::StringToHash("Speed"));
    EXPECT_NE(engine::Animator::StringToHash("Speed"), engine::Animator::StringToHash("speed"));
    // Without an override the clip's path is the state's own name.
    EXPECT_EQ(rig.animator.ClipOf("Walk").path(), "Walk");
    rig.animator.SetOverride("Walk", engine::AnimationClip("Zombie_Runner/Walk"));
    EXPECT_EQ(rig.animator.ClipOf("Walk").path(), "Zombie_Runner/Walk");
}

TEST(Animator, ATrapActivatesOnceRaisingItsSpikesAndKickingItsBarrel) {
    engine::Engine engine;
    engine::GameObject& trap = engine.scene().CreateObject("Trap");
    engine::GameObject& spikes = engine.scene().CreateObject("Spikes", &trap.transform());
    // The spikes rest below ground, and this height is what they must come back to after the clip.
    spikes.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    engine::GameObject& top = engine.scene().CreateObject("Top", &trap.transform());
    engine::GameObject& barrel = engine.scene().CreateObject("Barrel", &top.transform());
    barrel.transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    engine::Animator& animator = trap.AddComponent<engine::Animator>();
    animator.controller = "Trap";
    engine.RunFrames(2);
    EXPECT_EQ(animator.state(), "Idle");

    animator.SetTrigger("Activate");
    engine.Step();
    EXPECT_EQ(animator.state(), "Activate");
    // Both start beyond the resting values, -0.3 and 0.5, so the first sample replaces them.
    float highest = -1.0f, farthestBack = 1.0f;
    // With the step above this makes 21 frames, or 0.35 s, which is still inside the 0.5 s clip.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        highest = std::max(highest, spikes.transform().localPosition().y);
        farthestBack = std::min(farthestBack, barrel.transform().localPosition().z);
    }
    EXPECT_GT(highest, 0.0f) << "the spikes rise out of the ground";
    EXPECT_LT(farthestBack, 0.45f) << "the barrel kicks back";
    engine.RunFrames(30);  // well past the 0.5 s clip
    EXPECT_EQ(animator.state(), "Idle");
    EXPECT_FLOAT_EQ(spikes.transform().localPosition().y, -0.3f) << "back at rest";
    EXPECT_FLOAT_EQ(barrel.transform().localPosition().z, 0.5f);
    // The barrel hangs under this object, so a shift left here would move the barrel even though
    // its own local position reads correctly.
    EXPECT_FLOAT_EQ(top.transform().localPosition().x, 0.0f);

    // A quicker animator fits the clip into a shorter cooldown.
    animator.speed = 4.0f;
    animator.SetTrigger("Activate");
    // The clip now takes 0.125 s, or 7.5 frames, so nine are enough. At normal speed it would need
    // 30 and still be playing.
    engine.RunFrames(9);  // 0.15 s, past 0.5 s / 4
    EXPECT_EQ(animator.state(), "Idle");
}

TEST(Animator, AHumanoidIgnoresActivate) {
    Rig rig;
    // The rig leaves the controller at its default, which has no state for this trigger.
    rig.animator.SetTrigger("Activate");
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.animator.state(), "Idle");
}

}  // namespace
