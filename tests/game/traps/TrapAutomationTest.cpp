/*
 * Drives the trap registry through the engine's automation layer: a call is found by name, run
 * with JSON arguments, and answers with an error text that is empty on success. What the call did
 * is then read back from the "traps" entry of the state dump. The fixture registers two
 * flamethrowers with a stored count of 1, so its tests start with one trap on and one off. The
 * last test runs with no registry at all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"

namespace {

using engine::Json;

// A registry with two flamethrowers, one shown from the stored settings.
class TrapCalls : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored count is set before the registry exists, so its first frame already finds it:
        // 1 stored turns Flame0 on and leaves Flame1 off.
        engine::StoredSettings::SetInt("TrapCount_FlameThrower", 1);
        manager = &engine_.scene().CreateObject("TrapManager").AddComponent<TrapManager>();
        TrapTypeData flames;
        flames.trapType = TrapType::FlameThrower;
        for (const char* name : {"Flame0", "Flame1"}) {
            engine::GameObject& object = engine_.scene().CreateObject(name);
            TrapController& trap = object.AddComponent<TrapController>();
            trap.trapType = TrapType::FlameThrower;
            object.AddComponent<TrapHealth>();
            flames.traps.emplace_back(&trap);
        }
        // The list is complete before the first frame runs, so both traps count as placed.
        manager->trapTypeList.push_back(flames);
        engine_.Step();
    }

    // A name that is not registered gives a text instead of a null dereference, so a comparison
    // with "" fails and shows which call is missing.
    static std::string Call(const std::string& name, const Json& args = Json::array()) {
        const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
        if (!call) return "no call " + name;
        return call->Run(args);
    }
    static Json Traps() { return engine::Automation::Dump()["traps"]; }

    engine::Engine engine_;
    TrapManager* manager = nullptr;
};

TEST_F(TrapCalls, TheDumpShowsEachTypeAndEachOfItsTraps) {
    const Json traps = Traps();
    const Json expected = Json::parse(R"({"FlameThrower": {"placed": 2, "active": 1, "stored": 1, "level": 1, "traps": [
        {"object": "Flame0", "active": true, "disabled": false, "destroyed": false, "health": 100.0,
         "maxHealth": 100.0, "hasTarget": false, "target": null, "level": 1, "hits": 0, "damageDealt": 0.0},
        {"object": "Flame1", "active": false, "disabled": false, "destroyed": false, "health": 100.0,
         "maxHealth": 100.0, "hasTarget": false, "target": null, "level": 1, "hits": 0, "damageDealt": 0.0}]}})");
    EXPECT_EQ(traps, expected) << traps.dump();
}

TEST_F(TrapCalls, CallsSwitchLevelDisableAndRepair) {
    EXPECT_EQ(Call("TrapManager.ActivateOneTrap", {"FlameThrower"}), "");
    EXPECT_EQ(Traps()["FlameThrower"]["active"], 2);
    EXPECT_EQ(Call("TrapManager.ActivateOneTrap", {"FlameThrower"}), "") << "a refused activation is no error";
    // Setting the count also writes the stored setting, which the dump reports beside the live
    // state.
    EXPECT_EQ(Call("TrapManager.SetActiveTrapCount", {"FlameThrower", 0}), "");
    EXPECT_EQ(Traps()["FlameThrower"]["stored"], 0);
    EXPECT_EQ(Call("TrapManager.DebugActivateAllTraps"), "");
    EXPECT_EQ(Traps()["FlameThrower"]["traps"][1]["active"], true);

    // One upgrade by type and one for all types take the level from 1 to 3, and the maximum health
    // goes from 100 to 400 with it.
    EXPECT_EQ(Call("TrapManager.UpgradeTrapType", {"FlameThrower"}), "");
    EXPECT_EQ(Call("TrapManager.DebugUpgradeAllTraps"), "");
    Json flames = Traps()["FlameThrower"];
    EXPECT_EQ(flames["level"], 3);
    EXPECT_EQ(flames["traps"][0]["level"], 3);
    EXPECT_EQ(flames["traps"][0]["maxHealth"], 400.0);
    EXPECT_EQ(Call("TrapManager.DebugResetAllTrapsLevel"), "");
    EXPECT_EQ(Traps()["FlameThrower"]["level"], 1);

    EXPECT_EQ(Call("TrapManager.TemporarilyDisableActiveTrapType", {"FlameThrower", 1.5}), "");
    EXPECT_EQ(Traps()["FlameThrower"]["traps"][0]["disabled"], true);

    // The level reset above leaves the maximum health at 400, so 150 damage leaves 250 and the
    // repair goes back up to 400, not to 100.
    manager->GetTrapsOfType(TrapType::FlameThrower)[1]->GetComponent<TrapHealth>()->TakeDamage(150.0f);
    EXPECT_EQ(Traps()["FlameThrower"]["traps"][1]["health"], 250.0);
    EXPECT_EQ(Call("TrapManager.RepairAllTraps"), "");
    EXPECT_EQ(Traps()["FlameThrower"]["traps"][1]["health"], 400.0);

    EXPECT_EQ(Call("TrapManager.DebugDeactivateAllTraps"), "");
    EXPECT_EQ(Traps()["FlameThrower"]["active"], 0);
}

TEST_F(TrapCalls, BadArgumentsNameWhatIsWrong) {
    struct Case {
        const char* call;
        Json args;
        const char* message;
    };
    // Each message is a fragment looked for inside the answer, so the wording around it may
    // change. The rows cover a missing name, an unknown one, a wrong JSON type, one argument too
    // many, and numbers that are absent, fractional, negative, text or zero.
    const Case cases[] = {
        {"TrapManager.ActivateOneTrap", Json::array(), "takes a trap type name"},
        {"TrapManager.ActivateOneTrap", {"Cannon"}, "'Cannon' is not a trap type name (SpikeTrap, "},
        {"TrapManager.ActivateOneTrap", {3}, "the number 3 is not a trap type name"},
        {"TrapManager.UpgradeTrapType", {"Turret", 2}, "takes a trap type name only"},
        {"TrapManager.SetActiveTrapCount", {"Turret"}, "takes a trap type name and a whole number of traps"},
        {"TrapManager.SetActiveTrapCount", {"Turret", 1.5}, "1.5 is not one"},
        {"TrapManager.TemporarilyDisableActiveTrapType", {"Turret", -1}, "-1 is not one"},
        {"TrapManager.TemporarilyDisableActiveTrapType", {"Turret", "long"}, "\"long\" is not one"},
        {"TrapManager.SetActiveTrapTypeFireRate", {"Turret", 0}, "(more than 0); 0 is not one"},
    };
    for (const Case& c : cases) {
        const std::string message = Call(c.call, c.args);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.call << " " << c.args.dump() << ": " << message;
    }
    EXPECT_EQ(Traps()["FlameThrower"]["active"], 1) << "a refused call runs nothing";
}

// The call can be found without a TrapManager in the scene. Its argument is a valid type name, so
// the empty answer comes from there being no registry to act on, and the stored settings stay
// untouched.
TEST(TrapCallsWithoutRegistry, DumpNullAndCallsDoNothing) {
    engine::Engine engine;
    EXPECT_TRUE(engine::Automation::Dump()["traps"].is_null());
    EXPECT_EQ(engine::Automation::FindCall("TrapManager.ActivateOneTrap")->Run(Json::array({"SpikeTrap"})), "");
    EXPECT_FALSE(engine::StoredSettings::HasKey("TrapCount_SpikeTrap"));
}

}  // namespace
