/*
 * Drives a floating number through its life: SetUp writes the text, then stepped frames fade it,
 * lift it, punch its scale and finally remove it. Most tests use an object built by hand in the
 * fixture and measure against the engine's clock. The last one spawns from a template through the
 * effect pool, where the end of life means being put back for reuse instead of destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "game/core/EffectPool.h"
#include "game/ui/FloatingText.h"

namespace {

// A floating number as its template holds it: a canvas with the component,
// and the text on a child.
class FloatingTextTest : public ::testing::Test {
protected:
    // The start height of 2 is the baseline for the rise test, which expects 2 + 7 = 9 at the end.
    // The text field of the component is left unset here, so that SetUp has to find the label on
    // the child.
    FloatingTextTest() {
        engine::Scene& scene = engine.scene();
        root = &scene.CreateObject("FloatingText");
        root->AddComponent<engine::Canvas>();
        root->transform().SetPosition({1.0f, 2.0f, 3.0f});
        root->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::GameObject& label = scene.CreateObject("Label", &root->transform());
        label.AddComponent<engine::UiRect>();
        text = &label.AddComponent<engine::UiText>();
        floating = &root->AddComponent<FloatingText>();
        engine.Step();
    }

    // Steps whole frames until the clock has moved by at least that much, so a call may overshoot
    // by part of a frame: 0.27 s takes 17 frames of 1/60 s. The 1e-9 keeps rounding in the summed
    // time from costing an extra frame.
    void RunSeconds(double seconds) {
        const double until = engine.time().time + seconds - 1e-9;
        while (engine.time().time < until) engine.Step();
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::UiText* text = nullptr;
    FloatingText* floating = nullptr;
};

TEST_F(FloatingTextTest, SetUpWritesTheTextAndColourAtFullAlpha) {
    floating->SetUp("-25", {1.0f, 0.2f, 0.1f, 0.3f}, 1.0f);
    EXPECT_EQ(text->text, "-25");
    // The alpha of 0.3 passed in is dropped: a number starts opaque whatever colour it is given.
    EXPECT_EQ(text->color, (engine::Color{1.0f, 0.2f, 0.1f, 1.0f}));
    EXPECT_EQ(floating->text.get(), text) << "the text under the object is found";
}

TEST_F(FloatingTextTest, ItFadesInASecondRisesSevenUnitsInTwoAndIsGoneAfterTwo) {
    floating->SetUp("12", {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    // Goes null when the object is destroyed, which lets the end of the test ask whether it is
    // gone.
    const engine::Ref<engine::GameObject> object(*root);
    RunSeconds(0.5);
    EXPECT_GT(text->color.a, 0.0f);
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_GT(root->transform().position().y, 2.0f);
    EXPECT_LT(root->transform().position().y, 9.0f);
    RunSeconds(0.5);
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(text->color.r, 1.0f) << "only the alpha fades";

    // Brings the total to 1.95 s, just short of the two-second life.
    RunSeconds(0.95);
    ASSERT_TRUE(object) << "alive until its two seconds are up";
    const engine::Vec3 position = root->transform().position();
    // A steady rise would only be at 2 + 7 × 1.95 / 2, about 8.83, and miss this tolerance. The
    // motion has to slow down towards its end.
    EXPECT_NEAR(position.y, 9.0f, 0.05f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    RunSeconds(0.1);
    EXPECT_FALSE(object);
}

TEST_F(FloatingTextTest, TheScalePunchesByTwiceTheGivenScaleAndReturns) {
    struct Case {
        float scale;
    };
    // A new object for each scale, so that no punch starts from what an earlier one left behind.
    for (const Case c : {Case{1.0f}, Case{0.5f}}) {
        engine::GameObject& copy = engine.scene().CreateObject("Copy");
        copy.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        copy.AddComponent<engine::UiText>();
        auto& number = copy.AddComponent<FloatingText>();
        number.SetUp("7", {1.0f, 1.0f, 1.0f, 1.0f}, c.scale);
        float highest = 0.0f;
        // Starts above any scale the punch can reach, so the first frame replaces it.
        float lowest = 10.0f;
        for (int frame = 0; frame < 30; ++frame) {
            engine.Step();
            highest = std::max(highest, copy.transform().localScale().x);
            lowest = std::min(lowest, copy.transform().localScale().x);
        }
        // With scale 1 the peak must lie above 1.5 and at most at 2.5; with scale 0.5, above 1.0
        // and at most at 1.5.
        EXPECT_GT(highest, 0.5f + c.scale) << "swings out by most of the punch, " << c.scale;
        EXPECT_LE(highest, 0.5f + 2.0f * c.scale + 1e-4f) << c.scale;
        EXPECT_LT(lowest, 0.5f) << "and below on the way back, " << c.scale;
        // The loop covered 30 frames, or 0.5 s. One more frame must leave exactly the starting
        // scale, with no remainder from the swing.
        engine.Step();
        EXPECT_EQ(copy.transform().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f})) << "back after 0.5 s";
    }
}

TEST_F(FloatingTextTest, AConfiguredTextIsUsedAndTheTimesAreFields) {
    engine::GameObject& other = engine.scene().CreateObject("Other", &root->transform());
    auto& chosen = other.AddComponent<engine::UiText>();
    // An assigned text takes precedence over the search, so the fixture's label must stay empty.
    floating->text = chosen;
    floating->lifetime = 0.5f;
    floating->fadeDuration = 0.25f;
    floating->SetUp("99", {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f);
    EXPECT_EQ(chosen.text, "99");
    EXPECT_EQ(text->text, "");
    const engine::Ref<engine::GameObject> object(*root);
    RunSeconds(0.27);
    EXPECT_EQ(chosen.color.a, 0.0f);
    // About 0.53 s in all after frame rounding, past the shortened life of 0.5 s.
    RunSeconds(0.25);
    EXPECT_FALSE(object);
}

TEST(FloatingTextSpawn, SpawnedNumbersAreLentByTheEffectPoolForTheirLifeAndReused) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/enemies";
    engine::Engine engine(std::move(options));
    const engine::TemplateRef number = engine.Find<engine::Content>()->LoadTemplate("templates/Number.json");
    FloatingText::Spawn(number, {0.0f, 1.0f, 0.0f}, 0.0f, "- 5", {1, 1, 1, 1}, 1.0f);
    EffectPool* pool = EffectPool::Instance();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->CopiesOf(number), 1u);
    FloatingText* shown = engine.scene().FindFirst<FloatingText>();
    ASSERT_NE(shown, nullptr);
    const float life = shown->lifetime;
    // The two runs bracket the end of life: with a lifetime of 2 s they stop at 118 and 122
    // frames, so the return must fall within two frames of the due time.
    engine.RunFrames(static_cast<std::uint64_t>(life * 60.0f) - 2);
    EXPECT_EQ(pool->InUse(), 1u) << "shown for its whole life";
    engine.RunFrames(4);
    EXPECT_EQ(pool->InUse(), 0u);
    EXPECT_FALSE(shown->gameObject().destroyPending()) << "put back, not destroyed";

    FloatingText::Spawn(number, {0.0f, 1.0f, 0.0f}, 0.0f, "- 6", {1, 1, 1, 1}, 1.0f);
    EXPECT_EQ(pool->CopiesOf(number), 1u) << "the same copy again";
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
    ASSERT_NE(shown->text.get(), nullptr);
    EXPECT_EQ(shown->text->text, "- 6");
    // The reused copy must be opaque again, whatever its first showing had faded to.
    EXPECT_EQ(shown->text->color.a, 1.0f);
}

}  // namespace
