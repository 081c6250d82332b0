#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

struct Rig {
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& model = engine.scene().CreateObject("Model");
    engine::GameObject& leg = engine.scene().CreateObject("LegLeft", &model.transform());
    engine::GameObject& arm = engine.scene().CreateObject("ArmRight", &model.transform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();

    void Seconds(float s) { engine.RunFrames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
};

TEST(Animator, TheStateFollowsTheParameters) {
    Rig rig;
    struct Case {
        float speed;
        bool run;
        const char* state;
    };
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
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.animator.state(), "Attack");
    EXPECT_FALSE(rig.animator.IsTriggerSet("Attack")) << "a trigger is used up by the state it starts";
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.animator.state(), "Walk") << "back to moving when the attack is over";
    rig.animator.SetTrigger("Death");
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.animator.state(), "Death");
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
        Rig rig;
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
    EXPECT_EQ(rig.animator.ClipOf("Walk").path(), "Walk");
    rig.animator.SetOverride("Walk", engine::AnimationClip("Zombie_Runner/Walk"));
    EXPECT_EQ(rig.animator.ClipOf("Walk").path(), "Zombie_Runner/Walk");
}

}  // namespace
