/*
 * Checks what a material instance keeps of its own on top of the asset it is made from: floats, a
 * render queue and keywords. Each test builds an instance from a small asset, changes it through
 * the setters and reads it back.
 */
#include <gtest/gtest.h>

#include "engine/render/MaterialAsset.h"
#include "engine/render/MaterialInstance.h"

namespace {

// Has a single colour property, so a float that a test finds can only have come from SetFloat.
struct OneColorMaterial : engine::MaterialAsset {
    OneColorMaterial() { colors = {{"_BaseColor", {0.5f, 0.5f, 0.5f, 1.0f}}}; }
};

TEST(MaterialInstanceTest, FloatsAreKeptWhateverTheirNameAndReadZeroUntilSet) {
    engine::MaterialInstance material{OneColorMaterial{}};
    EXPECT_FALSE(material.HasFloat("_Surface"));
    EXPECT_EQ(material.GetFloat("_Surface"), 0.0f);

    material.SetFloat("_Surface", 1.0f);
    material.SetFloat("_SrcBlend", 5.0f);
    // Zero is also what an unset float reads as, so HasFloat is needed below to tell a stored zero
    // from a missing one.
    material.SetFloat("_Surface", 0.0f);
    EXPECT_TRUE(material.HasFloat("_Surface"));
    EXPECT_EQ(material.GetFloat("_Surface"), 0.0f) << "a second set replaces the first";
    EXPECT_EQ(material.GetFloat("_SrcBlend"), 5.0f);
    EXPECT_FALSE(material.HasProperty("_Surface")) << "floats are no colour properties";
}

TEST(MaterialInstanceTest, TheRenderQueueIsTheShadersOwnUntilSetAndCopiesKeepTheirOwn) {
    engine::MaterialInstance material{OneColorMaterial{}};
    EXPECT_EQ(material.renderQueue(), engine::MaterialInstance::kShaderRenderQueue);
    material.SetRenderQueue(3000);
    material.SetFloat("_ZWrite", 0.0f);

    // Copied after the queue and the float are set; the changes to the copy below must not reach
    // back into the source.
    engine::MaterialInstance copy = material;
    copy.SetRenderQueue(engine::MaterialInstance::kShaderRenderQueue);
    copy.SetFloat("_ZWrite", 1.0f);
    EXPECT_EQ(material.renderQueue(), 3000);
    EXPECT_EQ(material.GetFloat("_ZWrite"), 0.0f);
    EXPECT_EQ(copy.GetFloat("_ZWrite"), 1.0f);
}

TEST(MaterialInstanceTest, KeywordsFromTheAssetAreOnAndTurnOffAndOnAgainByName) {
    OneColorMaterial asset;
    asset.keywords = {"_EMISSION"};
    engine::MaterialInstance material{asset};
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(material.IsKeywordEnabled("_NORMALMAP"));
    material.DisableKeyword("_EMISSION");
    material.DisableKeyword("_NORMALMAP");  // never on: nothing to do
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(material.IsKeywordEnabled("_NORMALMAP"));
    material.EnableKeyword("_EMISSION");
    // This keyword is not in the asset's list, yet it can be turned on by name.
    material.EnableKeyword("_NORMALMAP");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(material.IsKeywordEnabled("_NORMALMAP"));
}

}  // namespace
