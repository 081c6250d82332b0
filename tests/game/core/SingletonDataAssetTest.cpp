/*
 * Checks how a settings asset type finds its single instance: an asset already loaded wins,
 * otherwise the data folder is searched and its first match is kept. Each test builds its own
 * engine on a fixture folder, so lookups depend on which engine is alive.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"
#include "game/core/SingletonDataAsset.h"

namespace {

class TestSettings : public SingletonDataAsset<TestSettings> {
public:
    float volume = 1.0f;
};

// Listing volume lets the asset's JSON fill it, which is why asset A reads 0.25 and not the
// default 1.0.
ENGINE_ASSET(TestSettings, volume)

const bool testSettingsRegistered = (engine::RegisterTypes<TestSettings>(), true);

engine::EngineOptions WithContent(const char* folder) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/" + folder;
    return options;
}

TEST(SingletonDataAsset, TakesTheFirstAssetOfItsTypeFromTheDataFolder) {
    engine::Engine engine(WithContent("singletons"));
    TestSettings* settings = TestSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->name(), "A");
    EXPECT_EQ(settings->volume, 0.25f);
    EXPECT_EQ(TestSettings::Instance(), settings);
}

TEST(SingletonDataAsset, PrefersAnAssetAlreadyLoaded) {
    engine::Engine engine(WithContent("singletons"));
    auto* b = engine.Find<engine::Content>()->Load<TestSettings>("data/settings/B.json");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TestSettings::Instance(), b);
}

// The inner scope ends the first engine before the second starts. A remembered null would make the
// second lookup fail.
TEST(SingletonDataAsset, WithoutAnyAssetItIsEmptyAndSearchesAgainLater) {
    {
        engine::Engine engine(WithContent("content-free"));
        EXPECT_EQ(TestSettings::Instance(), nullptr);
    }
    engine::Engine engine(WithContent("singletons"));
    ASSERT_NE(TestSettings::Instance(), nullptr) << "the empty result was not kept";
    EXPECT_EQ(TestSettings::Instance()->name(), "A");
}

}  // namespace
