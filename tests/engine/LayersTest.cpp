/*
 * Checks how layer names map to numbers and masks, and which definitions are refused. The names
 * are state shared by the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"

namespace {

class LayersTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Layers::Reset(); }
};

TEST_F(LayersTest, NamedLayersMakeMasks) {
    ASSERT_TRUE(engine::Layers::Define(8, "Enemy"));
    ASSERT_TRUE(engine::Layers::Define(9, "Ground"));
    EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), 8);
    EXPECT_EQ(engine::Layers::LayerToName(9), "Ground");
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);

    // An unknown name adds no bit: 256 for layer 8 and 512 for layer 9 are all that is set.
    const engine::LayerMask mask = engine::LayerMask::Named({"Enemy", "Ground", "NoSuchLayer"});
    EXPECT_EQ(mask.bits, (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(40));
}

TEST_F(LayersTest, BadDefinitionsAreRefused) {
    EXPECT_FALSE(engine::Layers::Define(-1, "X"));
    EXPECT_FALSE(engine::Layers::Define(32, "X"));
    EXPECT_FALSE(engine::Layers::Define(3, ""));
    // The name is already taken by layer 0.
    EXPECT_FALSE(engine::Layers::Define(3, "Default")) << "a name belongs to one layer";
    EXPECT_EQ(engine::Layers::NameToLayer("Missing"), -1);
    EXPECT_EQ(engine::LayerMask::Of(-1).bits, 0u);
}

}  // namespace
