/*
 * Drives the economy through the automation interface, the way an outside script would: named
 * calls with JSON arguments change resources and upgrade levels, and a JSON dump shows the result.
 * The fixture owns the data objects and lends them to the static DataManager, which the calls and
 * the dump work from. A call answers with an empty string when accepted and with a reason when
 * refused, so the tests check both that text and the state dumped afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/TrainData.h"
#include "game/flow/DataManager.h"

namespace {

using engine::Json;

// Value and cost both grow by a fixed step per level. With 100 and 20, level 1 is worth 100 and
// level 4 is worth 100 + 3 * 20 = 160. The first upgrade costs 40 + 10 = 50.
UpgradeProperty Stepped(const std::string& id, float initial, float step) {
    UpgradeProperty p;
    p.uniqueID = id;
    p.initialValue = initial;
    p.valueAdditioner = step;
    p.costFormulaType = FormulaType::ValueAdditioner;
    p.initialCost = 40.0f;
    p.costAdditioner = 10.0f;
    return p;
}

std::string RunEconomyCall(const std::string& name, const Json& args) {
    const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
    // An unknown name gives a non-empty text, so a misspelt call fails the tests that expect
    // success.
    return call ? call->Run(args) : "no call " + name;
}

// The game scene's data: coins, gems and experience, a player, a train and a gun.
class EconomyAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Coins", "Gems", "XP"}) resources.Ressources.emplace_back().name = name;
        player.properties = {{PlayerPropertyType::PlayerHealth, Stepped("p-health", 100.0f, 20.0f)}};
        train.properties = {{TrainPropertyType::TrainShield, Stepped("t-shield", 0.0f, 60.0f)}};
        // The weapon kind gives the gun its name in the dump and in the calls, here "Gun".
        gun.weaponData.weapon = eWeapon::Gun;
        gun.weaponData.weaponUpgradeData.properties = {{WeaponPropertyType::Damage, Stepped("g-damage", 25.0f, 5.0f)}};
        // DataManager is handed the addresses of fixture members, with null for the data these
        // tests do not need.
        DataManager::Initialize(nullptr, &resources, &player, &train, nullptr, nullptr, nullptr, {&gun}, {});
        engine.scene().CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
    }
    // The fixture's members are destroyed after this, so the static pointers to them have to be
    // cleared first or they would dangle into the next test.
    void TearDown() override { DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}); }

    engine::Engine engine;
    ResourcesData resources;
    PlayerData player;
    TrainData train;
    Weapon gun;
};

TEST_F(EconomyAutomation, TheDumpShowsAmountsAndEveryStat) {
    const Json dump = engine::Automation::Dump();
    EXPECT_EQ(dump["resources"], (Json{{"Coins", 0.0}, {"Gems", 0.0}, {"XP", 0.0}}));
    const Json health = dump["upgrades"]["player"]["PlayerHealth"];
    EXPECT_EQ(health["level"], 1);
    // Stepped sets no maximum, so 10 is the default of UpgradeProperty.
    EXPECT_EQ(health["maxLevel"], 10);
    EXPECT_FLOAT_EQ(health["value"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(health["nextValue"].get<float>(), 120.0f);
    EXPECT_FLOAT_EQ(health["nextCost"].get<float>(), 50.0f);
    EXPECT_FLOAT_EQ(dump["upgrades"]["train"]["TrainShield"]["value"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(dump["upgrades"]["weapons"]["Gun"]["Damage"]["value"].get<float>(), 25.0f);
}

TEST_F(EconomyAutomation, CallsAddResourcesAndMoveLevels) {
    EXPECT_EQ(RunEconomyCall("Resources.Add", Json::array({"Coins", 250.5})), "");
    EXPECT_EQ(RunEconomyCall("Resources.Add", Json::array({"XP", 12})), "");
    EXPECT_EQ(RunEconomyCall("Resources.Set", Json::array({"Gems", 9})), "");
    EXPECT_EQ(RunEconomyCall("Resources.Remove", Json::array({"Coins", 50})), "");
    EXPECT_EQ(RunEconomyCall("Upgrades.SetLevel", Json::array({"Player", "PlayerHealth", 4})), "");
    EXPECT_EQ(RunEconomyCall("Upgrades.Increase", Json::array({"Train", "TrainShield"})), "");
    EXPECT_EQ(RunEconomyCall("Upgrades.Increase", Json::array({"Gun", "Damage"})), "");

    const Json dump = engine::Automation::Dump();
    // 250.5 added and 50 removed leaves 200.5, so the fraction survives the removal.
    EXPECT_FLOAT_EQ(dump["resources"]["Coins"].get<float>(), 200.5f);
    EXPECT_FLOAT_EQ(dump["resources"]["Gems"].get<float>(), 9.0f);
    EXPECT_FLOAT_EQ(dump["resources"]["XP"].get<float>(), 12.0f);
    EXPECT_EQ(dump["upgrades"]["player"]["PlayerHealth"]["level"], 4);
    // Setting level 4 jumps there directly, whereas each Increase below moves one level: the
    // shield goes from 0 to 60 and the damage from 25 to 30.
    EXPECT_FLOAT_EQ(dump["upgrades"]["player"]["PlayerHealth"]["value"].get<float>(), 160.0f);
    EXPECT_FLOAT_EQ(dump["upgrades"]["train"]["TrainShield"]["value"].get<float>(), 60.0f);
    EXPECT_FLOAT_EQ(dump["upgrades"]["weapons"]["Gun"]["Damage"]["value"].get<float>(), 30.0f);
    EXPECT_EQ(dump["store"]["resourceUnlockedCoins"], 1);
}

TEST_F(EconomyAutomation, BadArgumentsAreRefusedWithTheReason) {
    struct Case {
        const char* call;
        Json args;
        const char* reason;  // part of the message
    };
    // Add accepts fractions, but Remove wants a whole number that fits an int. The value
    // 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits. The
    // refusals also list the accepted names, and a stat is checked against its own owner, so
    // TrainHealth is refused for Player.
    const Case cases[] = {
        {"Resources.Add", Json::array({"Gold", 5}), "'Gold' is not a resource (Coins, Gems, XP)"},
        {"Resources.Add", Json::array({"Coins"}), "takes a resource name"},
        {"Resources.Add", Json::array({"Coins", "five"}), "takes a resource name"},
        {"Resources.Remove", Json::array({"Coins", 2.5}), "a whole number"},
        {"Resources.Remove", Json::array({"Coins", 4294967296LL}), "a whole number"},
        {"Upgrades.SetLevel", Json::array({"Player", "PlayerHealth"}), "and a whole-number level"},
        {"Upgrades.SetLevel", Json::array({"Player", "PlayerHealth", 1.5}), "the level is not a whole number"},
        {"Upgrades.SetLevel", Json::array({"Player", "TrainHealth", 2}), "'TrainHealth' is not a stat of Player"},
        {"Upgrades.Increase", Json::array({"Tank", "Damage"}), "'Tank' is not Player, Train or a weapon (Gun, Shotgun)"},
        {"Upgrades.Increase", Json::array({"Shotgun", "Speed"}), "'Speed' is not a stat of Shotgun"},
    };
    for (const Case& c : cases) {
        const std::string reason = RunEconomyCall(c.call, c.args);
        // Only part of the message is compared, and the full text is printed on failure.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.call << " " << c.args.dump() << ": " << reason;
    }
    const Json dump = engine::Automation::Dump();
    // A refused call must leave the data as it was, so the amount and the level still have their
    // starting values.
    EXPECT_FLOAT_EQ(dump["resources"]["Coins"].get<float>(), 0.0f);
    EXPECT_EQ(dump["upgrades"]["player"]["PlayerHealth"]["level"], 1);
    // A weapon the scene does not hold is a good name with nothing to change.
    EXPECT_EQ(RunEconomyCall("Upgrades.Increase", Json::array({"Shotgun", "Damage"})), "");
}

TEST(EconomyAutomationWithoutData, SectionsAreNullBeforeTheGameSceneIsUp) {
    engine::Engine engine;
    // DataManager's state is static and not tied to this engine, so it is emptied explicitly and
    // does not depend on which test ran before.
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    const Json dump = engine::Automation::Dump();
    EXPECT_TRUE(dump["resources"].is_null());
    EXPECT_TRUE(dump["upgrades"].is_null());
    // Without resource data the call is still accepted and answers with an empty string, so a
    // script may run before the scene is ready.
    EXPECT_EQ(RunEconomyCall("Resources.Add", Json::array({"Coins", 5})), "");
}

}  // namespace
