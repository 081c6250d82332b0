/*
 * Drives the player from outside through engine::Automation, by named calls with JSON array
 * arguments and by the state dump. A call answers with an empty string when it worked and with a
 * message when it did not, so the tests compare the answer first and then read the player's own
 * fields. PlayerRig supplies the player, its controller and the perks.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "tests/game/actors/PlayerRig.h"

namespace {

using engine::Json;

class PlayerAutomation : public PlayerRig {
protected:
    // An unknown name also gives a message, so a test that expects "" fails with that name in its
    // output instead of calling through null.
    static std::string PlayerCall(const std::string& name, const Json& args) {
        const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
        if (!call) return "no call " + name;
        return call->Run(args);
    }
    static Json PlayerDump() { return engine::Automation::Dump()["player"]; }
};

TEST_F(PlayerAutomation, TheDumpShowsThePlayer) {
    EXPECT_TRUE(PlayerDump().is_null()) << "no player yet";
    SetPlayerStats(100.0f, 20.0f, 6.0f);
    MakePlayer();
    perks->SetPerkUsage(PerkType::Revive, 1);
    engine::Input::SetJoystick(engine::Vec2(0.0f, 0.5f));
    Seconds(0.5);
    const Json player = PlayerDump();
    EXPECT_EQ(player["health"], 100.0);
    EXPECT_EQ(player["shield"], 20.0);
    EXPECT_EQ(player["maxHealth"], 100.0);
    EXPECT_EQ(player["maxShield"], 20.0);
    EXPECT_EQ(player["mode"], "Active");
    EXPECT_EQ(player["alive"], true);
    EXPECT_EQ(player["revive"], true);
    EXPECT_EQ(player["speed"], 6.0);
    EXPECT_NEAR(player["moving"].get<float>(), 3.0f, 0.1f) << "half the stick at speed 6";
    EXPECT_EQ(player["targeting"], false);
    // Stops the test on a wrong size, because indexing a const JSON array does not check its
    // bounds.
    ASSERT_EQ(player["position"].size(), 3u);
    // Half a second at about 3 units a second is some 1.5 units along z.
    EXPECT_GT(player["position"][2].get<float>(), 1.0f);
}

TEST_F(PlayerAutomation, CallsHurtHealAndPush) {
    SetPlayerStats(100.0f, 20.0f);
    PlayerStates& p = MakePlayer();
    // The shield takes 20 of the 30 and the other 10 bring health from 100 to 90.
    EXPECT_EQ(PlayerCall("Player.Damage", Json::array({30})), "");
    EXPECT_FLOAT_EQ(p.currentShield, 0.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 90.0f);
    EXPECT_EQ(PlayerCall("Player.Heal", Json::array({4.5})), "");
    EXPECT_FLOAT_EQ(p.currentHealth, 94.5f);
    EXPECT_EQ(PlayerCall("Player.HealShield", Json::array({5})), "");
    EXPECT_FLOAT_EQ(p.currentShield, 5.0f);
    EXPECT_EQ(PlayerCall("Player.RestoreToMax", Json::array()), "");
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 20.0f);
    // The direction is x and z. Its length of 2 does not count: the push is 6 along z, not 12.
    EXPECT_EQ(PlayerCall("Player.Push", Json::parse("[[0, 2], 6]")), "");
    EXPECT_TRUE(controller->isPushed);
    EXPECT_NEAR(controller->pushForce.z, 6.0f, 1e-4f);
    EXPECT_NEAR(controller->pushForce.x, 0.0f, 1e-4f);
}

TEST_F(PlayerAutomation, BadArgumentsAreRefusedWithAReason) {
    PlayerStates& p = MakePlayer();
    struct Case {
        const char* call;
        const char* args;
        const char* says;
    };
    // The rows cover too few arguments, too many, and wrong types. Only a part of each message is
    // looked for, so the rest of its wording may change.
    for (const Case& c : {Case{"Player.Damage", "[]", "takes an amount"},
                          Case{"Player.Damage", "[\"ten\"]", "the amount is not a number"},
                          Case{"Player.Heal", "[1, 2]", "takes an amount"},
                          Case{"Player.HealShield", "[null]", "the amount is not a number"},
                          Case{"Player.Push", "[[1, 0]]", "takes a direction [x, z] and a force"},
                          Case{"Player.Push", "[[1], 5]", "the direction is not two numbers"},
                          Case{"Player.Push", "[1, 5]", "the direction is not two numbers"},
                          Case{"Player.Push", "[[1, 0], \"hard\"]", "the force is not a number"}}) {
        SCOPED_TRACE(std::string(c.call) + " " + c.args);
        const std::string message = PlayerCall(c.call, Json::parse(c.args));
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    // All rows share one player, so a damage or push call that was refused but still took effect
    // would show here.
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    EXPECT_FALSE(controller->isPushed);
}

}  // namespace
