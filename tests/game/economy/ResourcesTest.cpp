/*
 * Tests the resource amounts kept by ResourcesManager, whose static calls work on a ResourcesData
 * asset handed over through DataManager and save to StoredSettings. The fixture sets up an engine,
 * three descriptions and a manager, and records both change events in one list so that their order
 * can be compared. The data must be registered before the manager is created. The last test runs
 * without a manager to show that calls then have no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"

namespace {

using engine::StoredSettings;

// The name does double duty: it must equal the type's own name for the lookup to find it, and it
// ends the keys under which the resource is saved.
ResourcesTypes Described(const std::string& name, const std::string& icon) {
    ResourcesTypes resource;
    resource.name = name;
    resource.icon = engine::Sprite(icon);
    return resource;
}

// The order matters to the tests: Coins is at index 0, Gems at 1 and XP at 2. Coins alone gets an
// add button and a sound, so the other two show the defaults.
void Describe(ResourcesData& data) {
    data.Ressources = {Described("Coins", "coins.png"), Described("Gems", "gems.png"), Described("XP", "xp.png")};
    data.Ressources[0].customAddBtn = true;
    data.Ressources[0].AddBtn = engine::Sprite("add.png");
    data.Ressources[0].SoundFX = eSounds::Buy;
}

// A scene with the manager created over `data`; what it announced, in order.
class ResourcesFixture : public ::testing::Test {
protected:
    // DataManager gets the data first, because the manager takes it from there when it is created.
    // The listeners come last.
    void SetUp() override {
        Describe(data);
        DataManager::Initialize(nullptr, &data, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
        holder = &engine.scene().CreateObject("ResourcesManager");
        manager = &holder->AddComponent<ResourcesManager>();
        ResourcesManager::OnCurrencyChange += engine::Bind(this, &ResourcesFixture::Changed);
        ResourcesManager::OnXpChange += engine::Bind(this, &ResourcesFixture::XpChanged);
    }
    // The events and DataManager are static and outlive the fixture. Without the removals, a later
    // change would call into a destroyed object, and DataManager would keep a pointer to the
    // destroyed data.
    void TearDown() override {
        ResourcesManager::OnCurrencyChange -= engine::Bind(this, &ResourcesFixture::Changed);
        ResourcesManager::OnXpChange -= engine::Bind(this, &ResourcesFixture::XpChanged);
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }
    void Changed(ResourceType type) { heard.push_back(engine::EnumName(type)); }
    void XpChanged() { heard.push_back("xp"); }

    // Declared first, so it is destroyed after the data and the list.
    engine::Engine engine;
    ResourcesData data;
    // This and the manager pointer refer to objects made in the scene; the fixture does not delete
    // them.
    engine::GameObject* holder = nullptr;
    ResourcesManager* manager = nullptr;
    // Announcements in the order heard. Lower-case "xp" comes from OnXpChange, "XP" from
    // OnCurrencyChange with the XP type.
    std::vector<std::string> heard;
};

// The key is "ResourceAmount" plus the name. Adding reads the saved amount and writes the sum,
// 12.5 + 2 = 14.5; setting replaces it.
TEST_F(ResourcesFixture, AmountsLiveUnderTheirDescriptionsName) {
    ResourcesManager::AddResources(ResourceType::Coins, 12.5f);
    ResourcesManager::AddResources(ResourceType::Coins, 2.0f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("ResourceAmountCoins"), 14.5f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 14.5f);
    ResourcesManager::SetAmount(ResourceType::Gems, 3.0f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("ResourceAmountGems"), 3.0f);
    // Negative amounts are not refused.
    ResourcesManager::AddResources(ResourceType::Gems, -5.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), -2.0f);
}

TEST_F(ResourcesFixture, TheFirstAdditionMarksTheResourceAsEarned) {
    EXPECT_FALSE(StoredSettings::HasKey("resourceUnlockedCoins"));
    ResourcesManager::AddResources(ResourceType::Coins, 1.0f);
    EXPECT_EQ(StoredSettings::GetInt("resourceUnlockedCoins", -1), 1);
    // A 7 differs from the 1 that the first addition writes, so a second write would show up.
    StoredSettings::SetInt("resourceUnlockedCoins", 7);
    ResourcesManager::AddResources(ResourceType::Coins, 1.0f);
    EXPECT_EQ(StoredSettings::GetInt("resourceUnlockedCoins"), 7);
    // Setting or spending is not earning.
    ResourcesManager::SetAmount(ResourceType::Gems, 4.0f);
    EXPECT_FALSE(StoredSettings::HasKey("resourceUnlockedGems"));
}

// Adding XP raises OnXpChange and then OnCurrencyChange. Setting XP raises just the second, which
// is why the list ends in a lone "XP".
TEST_F(ResourcesFixture, ExperienceAnnouncesItselfBeforeTheChange) {
    ResourcesManager::AddResources(ResourceType::XP, 10.0f);
    ResourcesManager::AddResources(ResourceType::Coins, 10.0f);
    ResourcesManager::SetAmount(ResourceType::XP, 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"xp", "XP", "Coins", "XP"}));
}

TEST_F(ResourcesFixture, SpendingIsAllOrNothing) {
    ResourcesManager::SetAmount(ResourceType::Gems, 50.0f);
    // SetAmount announced itself too; clearing leaves just what the spending calls raise.
    heard.clear();
    ResourcesManager::RemoveResources(ResourceType::Gems, 60);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), 50.0f);
    EXPECT_TRUE(heard.empty());
    // The shortfall is 60 - 50 = 10. With 20 asked it is 0, not -30.
    EXPECT_FLOAT_EQ(ResourcesManager::MissingResources(ResourceType::Gems, 60), 10.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::MissingResources(ResourceType::Gems, 20), 0.0f);
    EXPECT_FALSE(ResourcesManager::AreResourcesAvailable(ResourceType::Gems, 60));
    EXPECT_TRUE(ResourcesManager::AreResourcesAvailable(ResourceType::Gems, 50));

    ResourcesManager::RemoveResources(ResourceType::Gems, 50);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), 0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Gems"}));
    // The asset checks again on its own.
    data.RemoveResources(ResourceType::Gems, 1);
    // Asking the asset directly for 1 from a balance of 0 must leave 0, not -1.
    EXPECT_FLOAT_EQ(data.AvailableAmount(ResourceType::Gems), 0.0f);
}

// An empty list counts as available, and an amount equal to the balance is enough. One shortage
// refuses the whole list: 5.5 Gems against 5 fails although there are plenty of Coins. XP was not
// set, so it counts as 0.
TEST_F(ResourcesFixture, SeveralAmountsAreAvailableOnlyWhenEachIs) {
    ResourcesManager::SetAmount(ResourceType::Coins, 100.0f);
    ResourcesManager::SetAmount(ResourceType::Gems, 5.0f);
    EXPECT_TRUE(ResourcesManager::CheckMultipleResourcesAvailable({}));
    EXPECT_TRUE(ResourcesManager::CheckMultipleResourcesAvailable({{ResourceType::Coins, 100.0f}, {ResourceType::Gems, 5.0f}}));
    EXPECT_FALSE(ResourcesManager::CheckMultipleResourcesAvailable({{ResourceType::Coins, 10.0f}, {ResourceType::Gems, 5.5f}}));
    EXPECT_FALSE(ResourcesManager::CheckMultipleResourcesAvailable({{ResourceType::XP, 1.0f}}));
}

TEST_F(ResourcesFixture, DescriptionsAnswerByType) {
    EXPECT_EQ(data.GetResourceIndexFromType(ResourceType::Gems), 1);
    EXPECT_EQ(ResourcesManager::GetIcon(ResourceType::Coins).path(), "coins.png");
    EXPECT_EQ(ResourcesManager::GetAddBtn(ResourceType::Coins).path(), "add.png");
    EXPECT_FALSE(ResourcesManager::GetAddBtn(ResourceType::Gems));
    EXPECT_TRUE(ResourcesManager::HasCustomAddBtn(ResourceType::Coins));
    EXPECT_EQ(ResourcesManager::GetSoundFx(ResourceType::Coins), eSounds::Buy);
    // XP has no sound of its own, so the default answers.
    EXPECT_EQ(ResourcesManager::GetSoundFx(ResourceType::XP), eSounds::Collectible2);
    EXPECT_FALSE(ResourcesManager::HasResourceObject(ResourceType::Coins));
}

TEST_F(ResourcesFixture, ATypeWithoutADescriptionHasNoAmount) {
    // XP now moves to index 1, the place Gems had. The lookup must go by name and not by position,
    // or Gems would reach the XP entry.
    data.Ressources.erase(data.Ressources.begin() + 1);  // no Gems
    EXPECT_EQ(data.GetResourceIndexFromType(ResourceType::Gems), -1);
    ResourcesManager::AddResources(ResourceType::Gems, 5.0f);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), 0.0f);
    // The addition was dropped, not saved under a key for a missing description.
    EXPECT_FALSE(StoredSettings::HasKey("ResourceAmountGems"));
    EXPECT_FALSE(ResourcesManager::GetIcon(ResourceType::Gems));
    EXPECT_EQ(ResourcesManager::GetSoundFx(ResourceType::Gems), eSounds::Collectible2);
    // A description whose name is not exactly the type's does not count.
    data.Ressources[0].name = "coins";
    // The comparison is case-sensitive, so "coins" does not match Coins.
    EXPECT_EQ(data.GetResourceIndexFromType(ResourceType::Coins), -1);
}

TEST_F(ResourcesFixture, CountersAreFoundByTypeOrFallBackToTheDefault) {
    engine::GameObject& coins = engine.scene().CreateObject("Coins Counter");
    engine::GameObject& fallback = engine.scene().CreateObject("Counters");
    manager->resourceRectPos = {{ResourceType::Coins, &coins}};
    // With neither a listed counter nor a default there is no target, so callers must expect null.
    EXPECT_EQ(manager->GetResourceUITargetTransform(ResourceType::Gems), nullptr);
    manager->defaultRectPos = &fallback;
    EXPECT_EQ(manager->GetResourceUITargetTransform(ResourceType::Coins), &coins.transform());
    EXPECT_EQ(manager->GetResourceUITargetTransform(ResourceType::Gems), &fallback.transform());
}

// Uses TEST and its own engine, because the fixture would create a manager.
TEST(ResourcesManager, BeforeTheManagerIsCreatedNothingHappens) {
    engine::Engine engine;
    ResourcesData data;
    Describe(data);
    DataManager::Initialize(nullptr, &data, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    // The scene's data is there, but no manager has taken it.
    ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
    EXPECT_FALSE(StoredSettings::HasKey("ResourceAmountCoins"));
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 0.0f);
    // The data is a local, so DataManager must let go of its pointer before the test returns.
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
}

}  // namespace
