/*
 * Drives the weapons through the automation interface: named calls that take JSON arguments, and a
 * dump that shows the state. Call looks a command up by name and returns its problem text, which
 * is empty when the arguments were accepted. WeaponsDump then reads the weapons part of the dump,
 * so a test can act and look without touching the manager. The rig's own objects are used to
 * prepare a state or to confirm that the dump agrees with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "tests/game/actors/WeaponsRig.h"

namespace {

using engine::Json;
using engine::Vec3;

class WeaponsAutomation : public WeaponsRig {
protected:
    // An unknown name gives a text of its own instead of a null dereference, so a misspelled call
    // shows up in the failed comparison.
    static std::string Call(const std::string& name, const Json& args) {
        const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
        if (!call) return "no call " + name;
        return call->Run(args);
    }
    // Returns a value, so a dump kept by a test does not follow later changes; call it again after
    // each action.
    static Json WeaponsDump() { return engine::Automation::Dump()["weapons"]; }
};

TEST_F(WeaponsAutomation, TheDumpShowsTheWeaponsTheLoadedValuesAndTheTargets) {
    EXPECT_TRUE(WeaponsDump().is_null()) << "no weapons manager yet";
    // Set before MakePlayer, so the manager finds the count of 2 when it starts.
    SetMaxTargets(2.0f);
    MakePlayer();
    gun->weaponData.weaponUpgradeData.GetProperty(WeaponPropertyType::Range)->SetCurrentLevel(3);
    // MakeEnemy runs a frame, so the enemy 4 away is in range before the one 2 away exists. That
    // is why it comes first in the targets although it is farther.
    MakeEnemy(Vec3(0, 0, 4), "Zombie_4");
    MakeEnemy(Vec3(2, 0, 0), "Zombie_2");
    engine_->Step();
    const Json dump = WeaponsDump();
    EXPECT_EQ(dump["equipped"], "Gun");
    EXPECT_EQ(dump["weapons"]["Gun"]["unlocked"], true);
    EXPECT_EQ(dump["weapons"]["Shotgun"]["unlocked"], false);
    EXPECT_EQ(dump["weapons"]["Gun"]["levels"]["Range"], 3);
    EXPECT_EQ(dump["weapons"]["Shotgun"]["levels"]["Damage"], 1);
    EXPECT_FLOAT_EQ(dump["weapons"]["Shotgun"]["damage"].get<float>(), 20.0f);
    EXPECT_FLOAT_EQ(dump["weapons"]["Shotgun"]["fireRate"].get<float>(), 2.0f);
    EXPECT_FLOAT_EQ(dump["loaded"]["damage"].get<float>(), 30.0f);
    EXPECT_FLOAT_EQ(dump["loaded"]["fireRate"].get<float>(), 4.0f);
    // The gun's range is at level 3 but still 10, because the rig's Stat sets no step per level.
    EXPECT_FLOAT_EQ(dump["loaded"]["range"].get<float>(), 10.0f);
    EXPECT_EQ(dump["loaded"]["multipleTargets"], 2);
    EXPECT_EQ(dump["isEnemyDetected"], true);
    EXPECT_EQ(dump["targets"], Json::array({"Zombie_4", "Zombie_2"})) << "in the order they came in range";
}

TEST_F(WeaponsAutomation, EquipRefusesALockedWeaponAndUnlockPaysOrNotAsAsked) {
    MakePlayer();
    ResourcesManager::SetAmount(ResourceType::Coins, 100.0f);
    // Arguments are a JSON array holding either plain values in order or one object with named
    // fields; both forms are used here.
    EXPECT_EQ(Call("Weapons.Equip", Json::array({Json{{"weapon", "Shotgun"}}})),
              "'Shotgun' is locked; unlock it first (Weapons.Unlock)");
    EXPECT_EQ(WeaponsDump()["equipped"], "Gun");

    // An empty answer means the arguments were fine, not that the weapon was bought: the shotgun
    // costs 300 coins and only 100 are there. The dump has to tell.
    EXPECT_EQ(Call("Weapons.Unlock", Json::array({"Shotgun", true})), "");
    EXPECT_EQ(WeaponsDump()["weapons"]["Shotgun"]["unlocked"], false) << "100 coins do not buy it";
    EXPECT_EQ(Call("Weapons.Unlock", Json::array({Json{{"weapon", "Shotgun"}, {"pay", false}}})), "");
    EXPECT_EQ(WeaponsDump()["weapons"]["Shotgun"]["unlocked"], true);
    // With pay set to false, the unlock leaves the 100 coins untouched.
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 100.0f);
    EXPECT_EQ(WeaponsDump()["equipped"], "Shotgun") << "a forced unlock equips";

    EXPECT_EQ(Call("Weapons.Equip", Json::array({"Gun"})), "");
    EXPECT_EQ(WeaponsDump()["equipped"], "Gun");
    // Equipping also reloads the values: 4 shots a second is the gun's rate, the shotgun has 2.
    EXPECT_FLOAT_EQ(WeaponsDump()["loaded"]["fireRate"].get<float>(), 4.0f);
    EXPECT_EQ(WeaponsManager::_equipedWeapon, eWeapon::Gun);
}

TEST_F(WeaponsAutomation, BadArgumentsNameWhatIsWrong) {
    // One bad call and a piece of the text it must return. No player is made in this test, as the
    // arguments are refused without a weapons manager.
    struct Case {
        const char* call;
        Json args;
        std::string problem;
    };
    const Case cases[] = {
        {"Weapons.Equip", Json::array({"Laser"}), "'Laser' is not a weapon (Gun, Shotgun)"},
        {"Weapons.Equip", Json::array({Json{{"weapon", "Laser"}}}), "'Laser' is not a weapon (Gun, Shotgun)"},
        {"Weapons.Equip", Json::array({Json{{"gun", "Gun"}}}), "; 'gun' is not one of its fields"},
        {"Weapons.Equip", Json::array(), "takes a weapon name"},
        {"Weapons.Unlock", Json::array({"Shotgun", "yes"}), "; pay is not true or false"},
        {"Weapons.Unlock", Json::array({3}), "; the weapon is not a name"},
    };
    for (const Case& k : cases) {
        // Adds the arguments to a failure's output, which shows the row that failed.
        SCOPED_TRACE(k.args.dump());
        const std::string problem = Call(k.call, k.args);
        // Looks for a part of the message only, so its other wording may change without breaking
        // the row.
        EXPECT_NE(problem.find(k.problem), std::string::npos) << problem;
    }
}

}  // namespace
