/*
 * Checks what start-up makes of an enemy's variant, type and difficulty: health, speed, damage,
 * size, summon limits, model and colliders. The tests go through the rig's Spawn, whose single
 * Step runs start-up, and then read the finished fields; the model test uses Make instead, to add
 * a child first. Expected values are written as products of factors, so a failure points to the
 * factor that changed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

class EnemySetup : public EnemyRig {};

TEST_F(EnemySetup, AnEliteRunnerOnHardHasItsHealthScaledByTypeVariantAndDifficulty) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Runner, EnemyType::Elite, eDifficulty::Hard);
    // 100 * 2.5 is 250, divided by 1.5 is 166.667, times 2.5 for Hard is 416.667. The literal
    // below pins the same result without repeating the formula.
    EXPECT_NEAR(e.maxHealth, 100.0f * 2.5f / 1.5f * 2.5f, 1e-3f);
    EXPECT_NEAR(e.maxHealth, 416.667f, 1e-2f);
    EXPECT_FLOAT_EQ(e.currentHealth, e.maxHealth) << "starts whole";
    EXPECT_EQ(e.behavior, EnemyBehavior::Running) << "the catalogue's behaviour";
    EXPECT_FLOAT_EQ(e.moveSpeed, 6.0f * 1.2f) << "an elite is faster";
    EXPECT_FLOAT_EQ(e.baseSpeed, e.moveSpeed);
    EXPECT_FLOAT_EQ(e.attackDamage, 10.0f * 1.8f);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 1.5f);
}

struct DifficultyCase {
    eDifficulty difficulty;
    float factor;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// DifficultyCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << engine::EnumName(c.difficulty); }


// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one EnemyRig already derives from.
class EnemyDifficulty : public EnemyRig, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(EnemyDifficulty, MultipliesTheHealthOfABasicZombie) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic, EnemyType::Normal, GetParam().difficulty);
    EXPECT_FLOAT_EQ(e.maxHealth, 100.0f * GetParam().factor);
}

// Base health is 100 and a normal basic zombie adds no factor of its own, so the factor shows
// directly: Medium gives 150, Impossible 1000.
INSTANTIATE_TEST_SUITE_P(Table, EnemyDifficulty,
                         ::testing::Values(DifficultyCase{eDifficulty::Easy, 1.0f},
                                           DifficultyCase{eDifficulty::Medium, 1.5f},
                                           DifficultyCase{eDifficulty::Hard, 2.5f},
                                           DifficultyCase{eDifficulty::VeryHard, 5.0f},
                                           DifficultyCase{eDifficulty::Extreme, 8.0f},
                                           DifficultyCase{eDifficulty::Impossible, 10.0f}),
                         [](const ::testing::TestParamInfo<DifficultyCase>& level) {
                             // The text becomes part of the test's name, so it must be unique
                             // within the table and made of characters googletest accepts there.
                             return std::string(engine::EnumName(level.param.difficulty));
                         });

TEST_F(EnemySetup, ABossSummonerMayKeepTwoMoreMinionsWithAShorterCooldownAndStandsLarger) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Summoner, EnemyType::Boss);
    // Two above the 3 that a summoner of normal type is given.
    EXPECT_EQ(e.maxSummonCount, 5);
    EXPECT_NEAR(e.summonCooldown, 5.6f, 1e-5f);
    // 100 * 10 * 2 is 2000; no difficulty is passed, so Easy leaves it at that.
    EXPECT_FLOAT_EQ(e.maxHealth, 100.0f * 10.0f * 2.0f) << "boss and summoner factors";
    EXPECT_FLOAT_EQ(e.attackDamage, 20.0f);
    EXPECT_FLOAT_EQ(e.transform().localScale().y, 3.75f);
}

TEST_F(EnemySetup, TheModelIsTheFirstChildAndThePlaceholderGoesDark) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Basic);
    // Added before the first Step, so the canvas is already a child when start-up brings in the
    // model. The model must still end up at index 0, which appending it would not achieve.
    engine_->scene().CreateObject("Canvas", &e.transform());
    engine_->Step();
    ASSERT_GE(e.transform().childCount(), 2);
    EXPECT_EQ(e.transform().GetChild(0)->gameObject().name(), "AnimatedModel");
    EXPECT_EQ(e.model(), &e.transform().GetChild(0)->gameObject());
    EXPECT_FALSE(e.GetComponent<engine::MeshRenderer>()->enabled());
    ASSERT_NE(e.GetAnimator(), nullptr) << "the model's animator";
    // The two clips cover both paths: Death is replaced by the variant's own, while Walk has no
    // replacement and keeps the controller's path.
    EXPECT_EQ(e.GetAnimator()->ClipOf("Death").path(), "Zombie_Basic/Death") << "the variant's clip";
    EXPECT_EQ(e.GetAnimator()->ClipOf("Walk").path(), "Walk") << "no clip given: the controller's own";
    EXPECT_TRUE(e.isInitialized());
}

TEST_F(EnemySetup, ABruteIsBulkierAndALeaperWalksOnALargerAgent) {
    EnemyAIController& brute = Spawn(EnemyVariant::Zombie_Brute);
    const engine::CapsuleCollider* capsule = brute.GetComponent<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius, 0.75f);
    EXPECT_FLOAT_EQ(capsule->height, 2.6f);
    // The leaper's size change is on the navigation agent alone. Its agent radius is 0.75 while
    // its capsule stays at 0.5, so the two radii cannot be assumed equal.
    EnemyAIController& leaper = Spawn(EnemyVariant::Zombie_Leaper);
    EXPECT_FLOAT_EQ(leaper.GetAgent()->height, 2.0f);
    EXPECT_FLOAT_EQ(leaper.GetAgent()->radius, 0.75f);
    EXPECT_FLOAT_EQ(leaper.GetComponent<engine::CapsuleCollider>()->radius, 0.5f) << "only the brute grows";
}

}  // namespace
