/*
 * Controls the train through named automation calls with JSON arguments and reads the result back
 * from the dump. A call answers with an empty string when it is accepted and with the reason when
 * it is refused, so the tests compare strings on the way in and JSON values on the way out. The
 * last test uses a bare engine, because the rig would bring a train along.
 */
#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "tests/game/actors/TrainRig.h"

namespace {

using engine::Json;

// An unknown name turns into a message, so a misspelt call fails the comparison instead of
// dereferencing null.
std::string RunTrainCall(const std::string& name, const Json& args) {
    const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
    return call ? call->Run(args) : "no call " + name;
}

class TrainAutomation : public TrainRig {};

TEST_F(TrainAutomation, TheDumpFollowsTheCalls) {
    engine_->Step();
    Json train = engine::Automation::Dump()["train"];
    // Compares the whole object: a key added to the train section has to be added here too.
    EXPECT_EQ(train, (Json{{"health", 100.0},
                           {"shield", 10.0},
                           {"maxHealth", 100.0},
                           {"maxShield", 10.0},
                           {"mode", "Active"},
                           {"alive", true},
                           {"hasShield", true},
                           {"regenerating", false}}));

    // The shield takes 10 of the 25 and the other 15 reach health, which leaves 85.
    EXPECT_EQ(RunTrainCall("Train.Damage", Json::array({25})), "");
    train = engine::Automation::Dump()["train"];
    EXPECT_FLOAT_EQ(train["shield"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(train["health"].get<float>(), 85.0f);

    EXPECT_EQ(RunTrainCall("Train.Heal", Json::array({5.5})), "");
    EXPECT_EQ(RunTrainCall("Train.HealShield", Json::array({4})), "");
    train = engine::Automation::Dump()["train"];
    EXPECT_FLOAT_EQ(train["health"].get<float>(), 90.5f);
    EXPECT_FLOAT_EQ(train["shield"].get<float>(), 4.0f);

    EXPECT_EQ(RunTrainCall("Train.RestoreToMax", Json::array()), "");
    train = engine::Automation::Dump()["train"];
    EXPECT_FLOAT_EQ(train["health"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(train["shield"].get<float>(), 10.0f);

    // The repair room is started before the fatal blow, to show that the dump reports regeneration
    // even for a dead train.
    RoomManager::OnRoomStarted(&repairRoom);
    EXPECT_EQ(RunTrainCall("Train.Damage", Json::array({1000})), "");
    train = engine::Automation::Dump()["train"];
    EXPECT_EQ(train["alive"], false);
    EXPECT_EQ(train["regenerating"], true);
    EXPECT_TRUE(player->isDead);
}

TEST_F(TrainAutomation, BadArgumentsAreRefusedWithTheReason) {
    engine_->Step();
    struct Case {
        const char* call;
        Json args;
        // Matched as a substring, so the text around it may change freely.
        const char* reason;  // part of the message
    };
    // The cases cover a wrong count, a wrong type and a wrong range. 1e300 is a valid JSON number
    // but far above the largest float, about 3.4e38.
    const Case cases[] = {
        {"Train.Damage", Json::array(), "takes an amount"},
        {"Train.Damage", Json::array({1, 2}), "takes an amount"},
        {"Train.Heal", Json::array({"ten"}), "the amount is not a number"},
        {"Train.HealShield", Json::array({true}), "the amount is not a number"},
        {"Train.Damage", Json::array({1e300}), "the amount is out of range"},
        {"Train.RestoreToMax", Json::array({1}), "no arguments"},
    };
    for (const Case& c : cases) {
        const std::string reason = RunTrainCall(c.call, c.args);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.call << " " << c.args.dump() << ": " << reason;
    }
    // A refused damage call that still landed would show here.
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
}

// Having no train is not an error: the section is null and a valid call still answers with the
// empty string.
TEST(TrainAutomationWithoutTrain, TheSectionIsNullAndCallsDoNothing) {
    engine::Engine engine;
    EXPECT_TRUE(engine::Automation::Dump()["train"].is_null());
    EXPECT_EQ(RunTrainCall("Train.Damage", Json::array({5})), "");
}

}  // namespace
