/*
 * Tests how EnemyPropertySetter dresses a model and plays its effects. The fixture registers a
 * small catalogue with DataManager, builds a model with two renderers and starts the setter.
 * SetData then picks a material and texture from an EnemyDefinition and gives the renderers a copy
 * to draw with. The damage flash and the death effect work on that copy and need it, while the
 * deformation works on the transform alone. Each effect refuses to start while it is running, and
 * each must leave the model ready for the next one. Expected values are worked out for frames of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MaterialInstance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/flow/DataManager.h"
#include "tests/support/VectorExpect.h"

namespace {

// All channels differ, and none of the colour channels is 0 or 1. A tint that is skipped or has
// its channels swapped cannot pass for the right one.
constexpr engine::Color kLookTint{0.2f, 0.4f, 0.6f, 1.0f};
constexpr engine::Color kLookBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kBaseMaterial = "data/materials/Base.json";
constexpr const char* kGlowingMaterial = "data/materials/Glowing.json";
constexpr const char* kRunnerTexture = "textures/runner.png";

::testing::AssertionResult LookColorNear(const engine::Color& actual, const engine::Color& expected,
                                         float tolerance = 1e-3f) {
    // Compares each channel by itself, alpha included, because the fade shows in alpha alone once
    // the colours agree. On failure both colours are printed.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

// Fills in the parts of a definition that the setter's choice depends on. The custom paths are
// empty by default, and with the Custom type an empty material path means that there is no
// material at all.
EnemyDefinition LookOf(EnemyMaterialType material, EnemyTextureType texture, const std::string& customMaterial = {},
                       const std::string& customTexture = {}) {
    EnemyDefinition definition;
    definition.MaterialType = material;
    definition.TextureType = texture;
    definition.customMaterial = engine::Material(customMaterial);
    definition.texture = engine::Texture(customTexture);
    definition.enemyColor = kLookTint;
    return definition;
}

EnemyDefinition BaseLook() { return LookOf(EnemyMaterialType::BaseMaterial, EnemyTextureType::BaseTexture); }

engine::EngineOptions LookContent() {
    engine::EngineOptions options;
    // Paths such as data/materials/Base.json are resolved below this folder, so the tests read
    // their own materials.
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/enemylook";
    return options;
}

// A model scaled (1, 2, 1) with a body and a base renderer, a catalogue with
// one runner entry, one frame run.
class EnemyPropertySetterTest : public ::testing::Test {
protected:
    EnemyPropertySetterTest() : engine(LookContent()) {
        catalogue.DefaultEnemyMaterial = engine::Material(kBaseMaterial);
        EnemyData runner;
        // The setter is given the variant Zombie_Runner, and this name is what ties the entry's
        // base texture to it.
        runner.name = "Zombie_Runner";
        runner.BaseTexture = engine::Texture(kRunnerTexture);
        catalogue.Enemies = {runner};
        // DataManager is handed the address of the fixture's own catalogue, so it must be in place
        // before the setter looks anything up and withdrawn before the fixture dies.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &catalogue, {}, {});

        engine::Scene& scene = engine.scene();
        model = &scene.CreateObject("Model");
        // The uneven scale shows whether effects work relative to the model's own scale, and keeps
        // the height apart from the width in the expected numbers.
        model->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
        body = &scene.CreateObject("Body", &model->transform()).AddComponent<engine::MeshRenderer>();
        base = &scene.CreateObject("Base", &model->transform()).AddComponent<engine::MeshRenderer>();
        for (engine::MeshRenderer* renderer : {body, base}) {
            renderer->mesh = "Cube";
            // Both renderers begin with a material that is neither of the two the tests choose, so
            // its path tells whether SetData has replaced it.
            renderer->sharedMaterials = {
                engine.Find<engine::Content>()->Load<engine::MaterialAsset>("data/materials/NoEmission.json")};
        }
        setter = &model->AddComponent<EnemyPropertySetter>();
        setter->mesh = body;
        setter->meshBase = base;
        setter->SetEnemiesProperties(EnemyType::Normal, EnemyBehavior::Running, EnemyVariant::Zombie_Runner,
                                     EnemyColorType::Type1);
        // Lets the new components start before a test touches them. SetData has not been called
        // yet, so there is no material copy at this point.
        engine.Step();
    }
    ~EnemyPropertySetterTest() override {
        // The global manager would otherwise keep a pointer to the catalogue, which is destroyed
        // together with the fixture.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // Returns the first material the renderer really draws with, not the shared asset. It throws
    // if the renderer has none.
    const engine::MaterialInstance& Drawn(engine::MeshRenderer* renderer) { return renderer->materials().at(0); }
    engine::Color BodyEmission() { return Drawn(body).GetColor("_EmissionColor"); }
    engine::Color BodyBase() { return Drawn(body).GetColor("_BaseColor"); }
    void RunSeconds(double seconds) {
        // The tiny margin makes up for rounding in the summed frame times. Without it, 0.1 s could
        // take seven frames instead of six, and the checks at exact moments would be off.
        const double until = engine.time().time + seconds - 1e-9;
        while (engine.time().time < until) engine.Step();
    }

    // Declared before the catalogue and so destroyed after it: the scene is still alive when the
    // catalogue goes.
    engine::Engine engine;
    EnemiesData catalogue;
    engine::GameObject* model = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* base = nullptr;
    EnemyPropertySetter* setter = nullptr;
};

// ---- material, texture and tint -------------------------------------------------

TEST_F(EnemyPropertySetterTest, TheColourVariantChoosesMaterialAndTextureForBothRenderers) {
    struct Case {
        EnemyMaterialType material;
        EnemyTextureType texture;
        std::string expectedMaterial;
        std::string expectedTexture;
    };
    // All four combinations of the two choices. The base texture comes from the catalogue's runner
    // entry and the custom one from the definition, independently of the material.
    const Case cases[] = {
        {EnemyMaterialType::BaseMaterial, EnemyTextureType::BaseTexture, kBaseMaterial, kRunnerTexture},
        {EnemyMaterialType::BaseMaterial, EnemyTextureType::Custom, kBaseMaterial, "textures/gold.png"},
        {EnemyMaterialType::Custom, EnemyTextureType::BaseTexture, kGlowingMaterial, kRunnerTexture},
        {EnemyMaterialType::Custom, EnemyTextureType::Custom, kGlowingMaterial, "textures/gold.png"},
    };
    for (const Case& c : cases) {
        engine::GameObject& other = engine.scene().CreateObject("Other");
        // A fresh renderer with an empty material list, unlike the fixture's two. The setter must
        // add its copy where there is nothing to replace.
        auto& renderer = other.AddComponent<engine::MeshRenderer>();
        auto& look = other.AddComponent<EnemyPropertySetter>();
        look.mesh = renderer;
        look.SetEnemiesProperties(EnemyType::Elite, EnemyBehavior::Running, EnemyVariant::Zombie_Runner,
                                  EnemyColorType::Gold);
        look.SetData(LookOf(c.material, c.texture, kGlowingMaterial, "textures/gold.png"));

        const std::string label = c.expectedMaterial + " with " + c.expectedTexture;
        ASSERT_NE(look.GetMaterialInstance(), nullptr) << label;
        EXPECT_EQ(look.GetMaterialInstance()->sourcePath(), c.expectedMaterial) << label;
        ASSERT_EQ(renderer.materials().size(), 1u) << label << ": a renderer without materials gets the copy";
        const engine::MaterialInstance& drawn = renderer.materials()[0];
        EXPECT_EQ(drawn.sourcePath(), c.expectedMaterial) << label;
        EXPECT_EQ(drawn.GetTexture("_BaseMap").path(), c.expectedTexture) << label;
        EXPECT_EQ(drawn.GetColor("_BaseColor"), kLookTint) << label;
        EXPECT_TRUE(look.IsInitialized()) << label;
    }
}

TEST_F(EnemyPropertySetterTest, SetDataGivesBothRenderersTheirCopyAndLeavesTheSharedAssetAlone) {
    setter->SetData(BaseLook());
    for (engine::MeshRenderer* renderer : {body, base}) {
        EXPECT_EQ(Drawn(renderer).sourcePath(), kBaseMaterial) << renderer->gameObject().name();
        EXPECT_EQ(Drawn(renderer).GetColor("_BaseColor"), kLookTint) << renderer->gameObject().name();
        EXPECT_EQ(Drawn(renderer).GetTexture("_BaseMap").path(), kRunnerTexture);
    }
    const auto* shared = engine.Find<engine::Content>()->Load<engine::MaterialAsset>(kBaseMaterial);
    ASSERT_NE(shared, nullptr);
    // The tint and texture went into the copies. The asset is still white and without textures, so
    // other models using it keep their look.
    EXPECT_EQ(shared->colors[0].value, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(shared->textures.empty());
}

TEST_F(EnemyPropertySetterTest, AVariantWithoutAMaterialKeepsTheModelsOwnAndOnlyDeforms) {
    // The custom material path is empty, so there is nothing to copy. The setter still counts as
    // initialised, and the given texture is ignored.
    setter->SetData(LookOf(EnemyMaterialType::Custom, EnemyTextureType::Custom, "", "textures/gold.png"));
    EXPECT_TRUE(setter->IsInitialized());
    EXPECT_EQ(setter->GetMaterialInstance(), nullptr);
    EXPECT_EQ(Drawn(body).sourcePath(), "data/materials/NoEmission.json");
    EXPECT_FALSE(Drawn(body).GetTexture("_BaseMap")) << "no texture without a material";
    EXPECT_EQ(Drawn(body).GetColor("_BaseColor"), (engine::Color{1, 1, 1, 1}));

    EXPECT_FALSE(setter->ActivateDamageEffect());
    EXPECT_FALSE(setter->ActivateDeathEffect());
    // The squash needs only the transform, so it starts even without a material.
    EXPECT_TRUE(setter->ActivateDeformationEffect());
}

TEST_F(EnemyPropertySetterTest, EffectsAreRefusedWhenSwitchedOffOrBeforeAMaterial) {
    struct Case {
        const char* name;
        bool setData;
        bool switchedOn;
        bool flash;
        bool deformation;
        bool death;
    };
    // Without data, flash and death are refused for want of a material, while the deformation
    // still starts. With the switches off, even a complete setter refuses all three.
    const Case cases[] = {
        {"ready", true, true, true, true, true},
        {"not initialised", false, true, false, true, false},
        {"switched off", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        engine::GameObject& other = engine.scene().CreateObject(c.name);
        auto& look = other.AddComponent<EnemyPropertySetter>();
        look.useDamageEmissionEffect = look.useDeformationEffect = look.useDeathEffect = c.switchedOn;
        if (c.setData) look.SetData(BaseLook());
        EXPECT_EQ(look.ActivateDamageEffect(), c.flash) << c.name;
        EXPECT_EQ(look.IsDamageEffectActive(), c.flash) << c.name;
        EXPECT_EQ(look.ActivateDeformationEffect(), c.deformation) << c.name;
        EXPECT_EQ(look.IsDeformationActive(), c.deformation) << c.name;
        EXPECT_EQ(look.ActivateDeathEffect(), c.death) << c.name;
        EXPECT_EQ(look.IsDeathEffectActive(), c.death) << c.name;
    }
}

// ---- damage flash ---------------------------------------------------------------

TEST_F(EnemyPropertySetterTest, TheFlashRisesToColourTimesIntensityThenFallsAndSwitchesTheGlowOff) {
    setter->SetData(BaseLook());
    ASSERT_TRUE(setter->ActivateDamageEffect());
    // The intensity multiplies alpha as well, which is why the peak has an alpha of 0.8 and not 1.
    const engine::Color peak{0.8f, 0.8f, 0.8f, 0.8f};
    EXPECT_TRUE(Drawn(body).IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(Drawn(base).IsKeywordEnabled("_EMISSION"));
    // One frame of the 0.15 s rise has passed as it starts.
    const float first = (1.0f / 60.0f) / 0.15f;
    // The share is (1/60) / 0.15, about 0.11. Red has risen from 0 to about 0.089, while alpha has
    // come down from 1 towards 0.8, to about 0.978.
    EXPECT_TRUE(LookColorNear(BodyEmission(), {0.8f * first, 0.8f * first, 0.8f * first, 1.0f - 0.2f * first}));

    // One sample is taken at the start and one after each frame. The limit of 60 stops the loop
    // after about a second if the flash does not end.
    std::vector<engine::Color> seen{BodyEmission()};
    while (setter->IsDamageEffectActive() && seen.size() < 60) {
        engine.Step();
        seen.push_back(BodyEmission());
    }
    ASSERT_FALSE(setter->IsDamageEffectActive());
    EXPECT_NEAR(static_cast<double>(seen.size()) / 60.0, 0.3, 2.5 / 60.0) << "the flash lasts its duration";

    std::size_t top = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // The strict comparison keeps the first of several equal peaks, so a repeated peak counts
        // as part of the fall.
        if (seen[i].r > seen[top].r) top = i;
    }
    EXPECT_TRUE(LookColorNear(seen[top], peak, 1e-6f)) << "the peak is exactly colour times intensity";
    for (std::size_t i = 1; i <= top; ++i) EXPECT_GE(seen[i].r, seen[i - 1].r) << "rising at frame " << i;
    // The last sample is left out of the strict fall and checked for black on its own, since the
    // flash may already have reached black a frame earlier.
    for (std::size_t i = top + 1; i + 1 < seen.size(); ++i) EXPECT_LT(seen[i].r, seen[i - 1].r) << "falling at " << i;
    EXPECT_EQ(seen.back(), kLookBlack);
    EXPECT_FALSE(Drawn(body).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(Drawn(base).IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(setter->ActivateDamageEffect()) << "a new flash may start once it has ended";
}

TEST_F(EnemyPropertySetterTest, AGivenColourDurationAndIntensityReplaceTheConfiguredOnes) {
    setter->SetData(BaseLook());
    // Red peaks at 1 x 2 = 2 and blue at 0.5 x 2 = 1. Both start from black, so blue is half of
    // red in every frame, and green stays at zero.
    ASSERT_TRUE(setter->ActivateDamageEffect(engine::Color{1.0f, 0.0f, 0.5f, 1.0f}, 0.1f, 2.0f));
    float highest = 0.0f;
    int frames = 0;
    while (setter->IsDamageEffectActive() && frames < 60) {
        engine.Step();
        ++frames;
        highest = std::max(highest, BodyEmission().r);
        EXPECT_NEAR(BodyEmission().b, BodyEmission().r / 2.0f, 1e-5f);
        EXPECT_EQ(BodyEmission().g, 0.0f);
    }
    EXPECT_FLOAT_EQ(highest, 2.0f);
    EXPECT_LE(frames, 8) << "0.1 s is six frames, and the last of each half";
}

TEST_F(EnemyPropertySetterTest, AGlowingMaterialGetsItsOwnGlowBackAfterTheFlash) {
    setter->SetData(LookOf(EnemyMaterialType::Custom, EnemyTextureType::BaseTexture, kGlowingMaterial));
    const engine::Color glow{0.2f, 0.4f, 0.1f, 1.0f};
    ASSERT_EQ(BodyEmission(), glow);
    ASSERT_TRUE(setter->ActivateDamageEffect());
    // 0.2 s is past the peak at 0.15 s but before the end at 0.3 s, so the glow is still mixed
    // with the flash.
    RunSeconds(0.2);
    EXPECT_NE(BodyEmission(), glow);
    RunSeconds(0.2);
    ASSERT_FALSE(setter->IsDamageEffectActive());
    EXPECT_EQ(BodyEmission(), glow);
    // The keyword was on before the flash and has to stay on. Switching it off, as for a material
    // without a glow, would lose the restored colour.
    EXPECT_TRUE(Drawn(body).IsKeywordEnabled("_EMISSION"));
}

TEST_F(EnemyPropertySetterTest, AHitDuringAFlashStartsNoNewFlashButADeformationThatHasEnded) {
    setter->SetData(BaseLook());
    ASSERT_TRUE(setter->ActivateHitEffects());
    EXPECT_TRUE(setter->IsDamageEffectActive());
    EXPECT_TRUE(setter->IsDeformationActive());
    // The call reports whether it started anything. It returns false here, and true further down
    // although only the deformation starts again.
    EXPECT_FALSE(setter->ActivateHitEffects()) << "both are still running";

    // The deformation takes 3 x 0.4 x 0.2 s = 0.24 s, the flash 0.3 s.
    RunSeconds(0.26);
    // 0.26 s falls between the two ends, at 0.24 s and 0.3 s. This is the short window in which
    // one effect is over and the other still runs.
    ASSERT_FALSE(setter->IsDeformationActive());
    ASSERT_TRUE(setter->IsDamageEffectActive());
    const float before = BodyEmission().r;
    EXPECT_TRUE(setter->ActivateHitEffects());
    EXPECT_TRUE(setter->IsDeformationActive());
    engine.Step();
    EXPECT_LT(BodyEmission().r, before) << "the running flash keeps falling instead of rising again";
}

TEST_F(EnemyPropertySetterTest, DeactivatingTheModelMidFlashEndsItSoTheNextHitFlashesAgain) {
    setter->SetData(BaseLook());
    ASSERT_TRUE(setter->ActivateDamageEffect());
    RunSeconds(0.1);
    // Deactivation cuts the flash short, so its normal ending does not come. The setter must clear
    // the glow and its running state here, or later hits would be refused as if the flash still
    // ran.
    model->SetActive(false);
    EXPECT_FALSE(setter->IsDamageEffectActive());
    EXPECT_EQ(BodyEmission(), kLookBlack);
    EXPECT_FALSE(Drawn(body).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(setter->ActivateDamageEffect()) << "an inactive model cannot run its flash";
    model->SetActive(true);
    EXPECT_TRUE(setter->ActivateDamageEffect());
}

// ---- squash and stretch -----------------------------------------------------------

TEST_F(EnemyPropertySetterTest, TheDeformationSquashesBouncesBackAndRestoresTheScale) {
    // The third argument is the duration. Each of the three steps takes 0.4 of it, so the whole
    // deformation lasts 0.6 s and not 0.5 s.
    ASSERT_TRUE(setter->ActivateDeformationEffect(std::nullopt, std::nullopt, 0.5f));  // steps of 0.2 s
    engine::Transform& t = model->transform();
    RunSeconds(0.1);  // out-quint: 1 - 0.5^5 of the way at half the step
    // 0.5^5 is 0.03125, so 0.96875 of the step is done. The width is about 1.242 and the height
    // about 1.516.
    testsupport::ExpectNear(t.localScale(), {1.0f + 0.25f * 0.96875f, 2.0f - 0.5f * 0.96875f, 1.0f + 0.25f * 0.96875f});
    RunSeconds(0.1);
    testsupport::ExpectNear(t.localScale(), {1.25f, 1.5f, 1.25f});
    RunSeconds(0.2);
    // The second step overshoots the resting scale. The height rises to 1.12 times its own 2, and
    // the width shrinks to 0.94.
    testsupport::ExpectNear(t.localScale(), {0.94f, 2.24f, 0.94f});
    EXPECT_TRUE(setter->IsDeformationActive());
    EXPECT_FALSE(setter->ActivateDeformationEffect()) << "refused while one runs";
    RunSeconds(0.21);
    EXPECT_FALSE(setter->IsDeformationActive());
    // Compared exactly: the scale is put back to the stored value, so repeated hits cannot make
    // the model drift.
    EXPECT_EQ(t.localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f}));
}

TEST_F(EnemyPropertySetterTest, GivenStrengthsReplaceTheConfiguredOnes) {
    setter->deformationDuration = 0.5f;  // steps of 0.2 s
    // The first strength takes half off the height, 2 x (1 - 0.5) = 1. The second widens the model
    // by a tenth to 1.1. The duration comes from the field this time.
    ASSERT_TRUE(setter->ActivateDeformationEffect(0.5f, 0.1f));
    RunSeconds(0.2);
    testsupport::ExpectNear(model->transform().localScale(), {1.1f, 1.0f, 1.1f});
}

TEST_F(EnemyPropertySetterTest, ResettingOrDisablingTheDeformationRestoresTheScaleAndAllowsTheNext) {
    for (const bool byDisabling : {false, true}) {
        ASSERT_TRUE(setter->ActivateDeformationEffect()) << byDisabling;
        RunSeconds(0.05);
        // Makes sure that the model was deformed when the effect was broken off. Otherwise the
        // check for the restored scale would pass without anything having been restored.
        ASSERT_NE(model->transform().localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f}));
        if (byDisabling) {
            setter->SetEnabled(false);
            setter->SetEnabled(true);
        } else {
            setter->ResetDeformation();
        }
        EXPECT_FALSE(setter->IsDeformationActive()) << byDisabling;
        EXPECT_EQ(model->transform().localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f})) << byDisabling;
        // A tween left running would write to the scale again in this time, since the broken-off
        // step had most of its way to go.
        RunSeconds(0.1);
        EXPECT_EQ(model->transform().localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f})) << "the tween is gone";
    }
    EXPECT_TRUE(setter->ActivateDeformationEffect());
}

// ---- death --------------------------------------------------------------------------

TEST_F(EnemyPropertySetterTest, DeathTintsThenFadesOutAndSwitchesTheRenderersOff) {
    setter->SetData(BaseLook());
    ASSERT_TRUE(setter->ActivateDeathEffect());
    EXPECT_FALSE(setter->ActivateDeathEffect()) << "refused while it runs";
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};

    RunSeconds(0.75);  // in-out-quad is half way at half the time
    // Half way from the tint to grey: (0.2 + 0.5) / 2 = 0.35 for red, and 0.45 and 0.55 for the
    // others. The render queue is still the shader's own, because the tint phase stays opaque.
    EXPECT_TRUE(LookColorNear(BodyBase(), {0.35f, 0.45f, 0.55f, 1.0f}));
    EXPECT_EQ(Drawn(body).renderQueue(), engine::MaterialInstance::kShaderRenderQueue);
    RunSeconds(0.75);
    EXPECT_TRUE(LookColorNear(BodyBase(), grey));

    RunSeconds(0.5);  // in-quad: a quarter of the way at half the time
    for (engine::MeshRenderer* renderer : {body, base}) {
        const engine::MaterialInstance& m = Drawn(renderer);
        // These values are set when the fade begins after 1.5 s, on the copies of both renderers.
        // ResetDeathEffect has to turn every one of them back.
        EXPECT_EQ(m.GetFloat("_Surface"), 1.0f);
        EXPECT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
        EXPECT_EQ(m.GetFloat("_DstBlend"), 10.0f);
        EXPECT_EQ(m.GetFloat("_ZWrite"), 0.0f);
        EXPECT_EQ(m.renderQueue(), 3000);
        EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    }
    // The fade heads for the original tint with alpha 0, not for a transparent grey. A quarter of
    // the way gives red 0.5 - 0.3 / 4 = 0.425 and alpha 0.75.
    EXPECT_TRUE(LookColorNear(BodyBase(), {0.425f, 0.475f, 0.525f, 0.75f}, 2e-3f));
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(setter->IsDeathEffectActive());

    // This brings the time to 2.45 s, just short of 1.5 s of tint plus 1 s of fade. The renderers
    // may go off only when the fade is complete.
    RunSeconds(0.45);
    EXPECT_TRUE(body->enabled()) << "still fading before 2.5 s";
    RunSeconds(0.06);
    EXPECT_FALSE(setter->IsDeathEffectActive());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(base->enabled());
    EXPECT_EQ(BodyBase(), (engine::Color{kLookTint.r, kLookTint.g, kLookTint.b, 0.0f}));
}

TEST_F(EnemyPropertySetterTest, WithoutFadingTheModelStaysDrawnInTheDeathColour) {
    setter->fadeOutOnDeath = false;
    setter->SetData(BaseLook());
    ASSERT_TRUE(setter->ActivateDeathEffect(engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.5f));
    // With no fade to follow, the effect ends with the tint after 0.5 s. The little extra gives it
    // a frame to finish.
    RunSeconds(0.52);
    EXPECT_FALSE(setter->IsDeathEffectActive());
    EXPECT_EQ(BodyBase(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(body->enabled());
    // The fade is what adds this value to the copy, so its absence shows that the switch to
    // blending did not happen.
    EXPECT_FALSE(Drawn(body).HasFloat("_Surface"));
    EXPECT_FALSE(Drawn(body).IsKeywordEnabled("_ALPHABLEND_ON"));
}

TEST_F(EnemyPropertySetterTest, ResettingDeathBringsTheModelBackOpaqueAndAllowsAnotherDeath) {
    setter->SetData(BaseLook());
    // 1.8 s is 0.3 s into the fade, with blending on and the renderers enabled. 2.6 s is past the
    // end at 2.5 s. The second round also proves that a reset death can start again.
    for (const double seconds : {1.8, 2.6}) {  // mid-fade, and after the renderers went off
        ASSERT_TRUE(setter->ActivateDeathEffect()) << seconds;
        RunSeconds(seconds);
        setter->ResetDeathEffect();
        EXPECT_FALSE(setter->IsDeathEffectActive());
        for (engine::MeshRenderer* renderer : {body, base}) {
            const engine::MaterialInstance& m = Drawn(renderer);
            EXPECT_TRUE(renderer->enabled()) << seconds;
            EXPECT_EQ(m.GetFloat("_Surface"), 0.0f);
            EXPECT_EQ(m.GetFloat("_SrcBlend"), 1.0f);
            EXPECT_EQ(m.GetFloat("_DstBlend"), 0.0f);
            EXPECT_EQ(m.GetFloat("_ZWrite"), 1.0f);
            EXPECT_EQ(m.renderQueue(), engine::MaterialInstance::kShaderRenderQueue);
            EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
        }
        // The colour is remembered after the reset instead of being spelled out. A tween that
        // survived would change it, or switch the renderers off, within the next half second.
        const engine::Color after = BodyBase();
        RunSeconds(0.5);
        EXPECT_EQ(BodyBase(), after) << "the death tweens are gone";
        EXPECT_TRUE(body->enabled());
    }
}

}  // namespace
