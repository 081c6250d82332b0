/*
 * Follows an enemy's look from its model to its reactions: the colouring of its parts, the flash,
 * squash and floating number of a hit, and the tint of a death. Each test takes the acid zombie
 * from Acid(), finds the EnemyPropertySetter below it with SetterOf(), and then drives the
 * controller through TakeDamage. The effects are read straight after the blow, without another
 * Step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Ui.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/ui/FloatingText.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

class EnemyLook : public EnemyRig {
protected:
    // The acid zombie of the fixture: a model of two parts and a colour variant.
    EnemyAIController& Acid() {
        // The number template is set between Make and the first Step, so the enemy already has it
        // when it starts. All three tests get an enemy that has started.
        EnemyAIController& e = Make(EnemyVariant::Zombie_Acid);
        e.FloatingText = content->LoadTemplate("templates/Number.json");
        engine_->Step();
        return e;
    }
    EnemyPropertySetter* SetterOf(EnemyAIController& e) {
        return e.gameObject().GetComponentInChildren<EnemyPropertySetter>(true);
    }
};

TEST_F(EnemyLook, AModelWithoutASetterGetsOneThatColoursItsParts) {
    EnemyAIController& e = Acid();
    EnemyPropertySetter* setter = SetterOf(e);
    ASSERT_NE(setter, nullptr);
    ASSERT_NE(setter->GetMaterialInstance(), nullptr) << "the catalogue's default material, copied";
    // The expected colour is written as bytes over 255, so 128 becomes about 0.502. The comparison
    // is exact, and a rounded literal such as 0.5 would fail.
    EXPECT_EQ(setter->GetMaterialInstance()->GetColor(EnemyPropertySetter::kBaseColor),
              (engine::Color{128.0f / 255.0f, 1.0f, 128.0f / 255.0f, 1.0f}));
    ASSERT_TRUE(setter->mesh && setter->meshBase);
    EXPECT_EQ(setter->mesh->gameObject().name(), "Body");
    EXPECT_EQ(setter->meshBase->gameObject().name(), "Head");
    EXPECT_EQ(setter->enemyVariant(), EnemyVariant::Zombie_Acid);
    EXPECT_NE(e.GetAnimator(), nullptr);
}

TEST_F(EnemyLook, AHitFlashesSquashesAndRaisesItsNumber) {
    EnemyAIController& e = Acid();
    e.TakeDamage(12.5f, false);
    EnemyPropertySetter* setter = SetterOf(e);
    ASSERT_NE(setter, nullptr);
    EXPECT_TRUE(setter->IsDamageEffectActive());
    EXPECT_TRUE(setter->IsDeformationActive());
    const std::vector<FloatingText*> numbers = engine_->scene().FindAll<FloatingText>();
    ASSERT_EQ(numbers.size(), 1u);
    const engine::UiText* label = numbers[0]->gameObject().GetComponentInChildren<engine::UiText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "- 12.5");
    EXPECT_EQ(label->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // The number may appear off the body's centre, but at most 2 units away. The small addition
    // allows for float rounding.
    EXPECT_LE(glm::distance(numbers[0]->transform().position(), e.transform().position()), 2.0f + 1e-4f);

    e.TakeDamage(10.0f, true);
    const std::vector<FloatingText*> both = engine_->scene().FindAll<FloatingText>();
    ASSERT_EQ(both.size(), 2u);
    // A critical 10 shows as 15, and whole amounts carry no decimals, unlike the 12.5 before.
    // Index 1 relies on FindAll listing the older number first.
    EXPECT_EQ(both[1]->gameObject().GetComponentInChildren<engine::UiText>()->text, "- 15") << "a critical blow";
    EXPECT_EQ(both[1]->gameObject().GetComponentInChildren<engine::UiText>()->color,
              (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(EnemyLook, AnAnimatedDeathTintsTheModel) {
    EnemyAIController& e = Acid();
    e.hasDeathAnimation = true;
    // The blow far exceeds the zombie's health. With hasDeathAnimation set, the model stays for
    // its clip, and the tint runs on it meanwhile.
    e.TakeDamage(1000.0f, false);
    EnemyPropertySetter* setter = SetterOf(e);
    ASSERT_NE(setter, nullptr);
    EXPECT_TRUE(e.isDead);
    EXPECT_TRUE(setter->IsDeathEffectActive());
}

}  // namespace
