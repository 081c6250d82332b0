/*
 * Drives the perk commands and the perk section of the state dump through the automation registry,
 * by name and with JSON arguments, as an outside script would. The fixture loads a three-perk
 * catalogue and hands it to the static DataManager, which is where the calls and the dump find it.
 * A call answers with an empty text when it was accepted and with a refusal message otherwise, so
 * the tests read the effect from a fresh dump, from stored settings or from events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerksData.h"

namespace {

using engine::Json;

// The calls fixture's catalogue, FireBullet (once), TrainLife (three times) and
// Revive (once), handed over as a game scene would.
class PerkCalls : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/perks/calls";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        catalogue = engine_->Find<engine::Content>()->Load<PerksData>("data/PerksData.json");
        ASSERT_NE(catalogue, nullptr);
        // The catalogue is the one thing handed over; the other places stay null or empty because
        // these calls need nothing else.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, catalogue, nullptr, nullptr, {}, {});
    }
    void TearDown() override {
        // DataManager is static and outlives the fixture, so it is emptied here while the engine
        // still exists and the next test does not start with this catalogue.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // Looks the call up by name and runs it. An unknown name also gives a non-empty text, so a
    // misspelt call fails the checks that expect an empty answer instead of passing unnoticed.
    static std::string Call(const std::string& name, const Json& args) {
        const engine::Automation::CallInfo* call = engine::Automation::FindCall(name);
        if (!call) return "no call " + name;
        return call->Run(args);
    }
    // Takes a new dump each time, so a value read after a call shows that call's effect.
    static Json Perks() { return engine::Automation::Dump()["perks"]; }

    std::unique_ptr<engine::Engine> engine_;
    PerksData* catalogue = nullptr;
};

TEST_F(PerkCalls, TheDumpShowsEachPerkInCatalogueOrder) {
    catalogue->SetPerkUsage(PerkType::TrainLife, 1);
    catalogue->SetPerkUnlocked(PerkType::Revive, false);
    const Json perks = Perks();
    // TrainLife has a cap of 3 and one use taken, so 2 remain. Revive has used none of its single
    // use, yet 0 remain because it is locked.
    const Json expected = Json::parse(R"({
        "FireBullet": {"unlocked": true, "uses": 0, "remaining": 1},
        "TrainLife": {"unlocked": true, "uses": 1, "remaining": 2},
        "Revive": {"unlocked": false, "uses": 0, "remaining": 0}})");
    EXPECT_EQ(perks, expected) << perks.dump();
    // Stops here on a wrong size, since stepping back from the end of an empty object below would
    // be undefined.
    ASSERT_EQ(perks.size(), 3u);
    EXPECT_EQ(perks.begin().key(), "FireBullet");
    // Sorted by name, the last key would be TrainLife; Revive at the end shows that the
    // catalogue's order is kept.
    EXPECT_EQ((--perks.end()).key(), "Revive");
}

TEST_F(PerkCalls, WithoutACatalogueTheDumpIsEmptyAndCallsChangeNothing) {
    // Takes back the catalogue that SetUp handed over, leaving the calls with nothing to work on.
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    EXPECT_EQ(Perks(), Json::object());
    EXPECT_EQ(Call("Perks.AddUsage", Json::array({"TrainLife", 2})), "");
    EXPECT_EQ(Call("Perks.Activate", Json::array({"FireBullet"})), "");
    // The calls above answer as if accepted, so the missing settings keys are what shows that no
    // usage was written.
    EXPECT_FALSE(engine::StoredSettings::HasKey("PerkUsage_TrainLife"));
    EXPECT_FALSE(engine::StoredSettings::HasKey("PerkUsage_FireBullet"));
}

TEST_F(PerkCalls, CallsTakeGiveActivateUnlockAndReset) {
    int activated = 0;
    int unlocked = 0;
    PerksData::OnPerkActivated += [&](PerkType) { ++activated; };
    PerksData::OnPerkUnlocked += [&](PerkType) { ++unlocked; };

    // Five uses are asked for and the cap is 3, so the count stops at 3; removing one then leaves
    // 2.
    EXPECT_EQ(Call("Perks.AddUsage", Json::array({"TrainLife", 5})), "");
    EXPECT_EQ(Perks()["TrainLife"]["uses"], 3) << "up to the cap";
    EXPECT_EQ(Call("Perks.RemoveUsage", Json::array({"TrainLife", 1})), "");
    EXPECT_EQ(Perks()["TrainLife"]["uses"], 2);

    EXPECT_EQ(Call("Perks.Activate", Json::array({"FireBullet"})), "");
    // FireBullet can be used once, so this second activation is turned down: uses stay at 1 and
    // the event is not raised again.
    EXPECT_EQ(Call("Perks.Activate", Json::array({"FireBullet"})), "") << "a refused activation is no error";
    EXPECT_EQ(Perks()["FireBullet"]["uses"], 1);
    EXPECT_EQ(activated, 1);

    EXPECT_EQ(Call("Perks.SetUnlocked", Json::array({"Revive", false})), "");
    EXPECT_EQ(Perks()["Revive"]["unlocked"], false);
    // Locking a perk must not raise the unlock event; the count moves to 1 only when the perk is
    // unlocked below.
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(Call("Perks.SetUnlocked", Json::array({"Revive", true})), "");
    EXPECT_EQ(Perks()["Revive"]["unlocked"], true);
    EXPECT_EQ(unlocked, 1);

    EXPECT_EQ(Call("Perks.ResetUsage", Json::array()), "");
    EXPECT_EQ(Perks()["TrainLife"]["uses"], 0);
    EXPECT_EQ(Perks()["FireBullet"]["uses"], 0);

    // Chosen as from a card: one use taken, as often as uses are left.
    EXPECT_EQ(Call("Perks.Select", Json::array({"FireBullet"})), "");
    // The reset left FireBullet at 0 uses. The first selection took its one use, and this one
    // finds none left, so the count stays at 1 and the answer is still empty.
    EXPECT_EQ(Call("Perks.Select", Json::array({"FireBullet"})), "");
    EXPECT_EQ(Perks()["FireBullet"]["uses"], 1);
    EXPECT_NE(Call("Perks.Select", Json::array({"Cannon"})).find("'Cannon' is not a perk name"), std::string::npos);
}

TEST_F(PerkCalls, BadArgumentsAreRefusedWithWhatIsWrong) {
    // One refused call: its registered name, its arguments as JSON text, and words the answer must
    // contain.
    struct Case {
        const char* call;
        const char* args;
        const char* message;  // part of the refusal
    };
    // Names are matched by exact case, so 'Firebullet' is refused. Values of the wrong kind are
    // refused rather than converted: 1 does not pass for true, nor 1.5 for a whole number.
    const Case cases[] = {
        {"Perks.AddUsage", R"(["Firebullet", 1])", "'Firebullet' is not a perk name (BetterShoes, BetterGun"},
        {"Perks.AddUsage", R"([3, 1])", "is not a perk name"},
        {"Perks.AddUsage", R"(["TrainLife"])", "a perk name and a whole number of uses"},
        {"Perks.AddUsage", R"(["TrainLife", -1])", "-1 is not one"},
        {"Perks.AddUsage", R"(["TrainLife", 1.5])", "1.5 is not one"},
        {"Perks.RemoveUsage", R"(["TrainLife", "all"])", "\"all\" is not one"},
        {"Perks.RemoveUsage", R"([])", "takes a perk name and a whole number"},
        {"Perks.Activate", R"(["Jetpack"])", "'Jetpack' is not a perk name"},
        {"Perks.Activate", R"(["Revive", 1])", "takes a perk name only"},
        {"Perks.SetUnlocked", R"(["Revive", 1])", "a perk name and true or false; 1 is neither"},
        {"Perks.SetUnlocked", R"(["Revive"])", "a perk name and true or false"},
        {"Perks.ResetUsage", R"(["TrainLife"])", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.call) + " " + k.args);
        const std::string refusal = Call(k.call, Json::parse(k.args));
        EXPECT_FALSE(refusal.empty());
        EXPECT_NE(refusal.find(k.message), std::string::npos) << refusal;
    }
    // The rows above aimed several bad calls at TrainLife and Revive, so their starting values
    // show that arguments are checked before anything is changed.
    EXPECT_EQ(Perks()["TrainLife"]["uses"], 0) << "a refused call runs nothing";
    EXPECT_EQ(Perks()["Revive"]["unlocked"], true);
}

}  // namespace
