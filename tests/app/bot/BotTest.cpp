#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/bot/Bot.h"

namespace {

using engine::Json;
using railguard::Bot;
using railguard::BotAction;
using railguard::BotSettings;

BotSettings Good() {
    BotSettings s;
    s.name = "test";
    s.hazardRadius = {{"Acid", 2.5f}, {"Mine", 2.0f}};
    s.roomScores = {{"Lucky", 3.0f}, {"Combat", 1.0f}, {"Elite", 0.0f}};
    s.perkPriority = {"Revive", "TrainLife"};
    return s;
}

Json Button(const std::string& path) { return {{"path", path}, {"rect", {0.4, 0.4, 0.6, 0.5}}}; }

// A room under way: the player at `player` (x, z), the camera looking along +z.
Json Fight(engine::Vec2 player, Json zombies, Json hazards = Json::array(), Json pickups = Json::array()) {
    return {{"state", "Playing"},
            {"screens", {"Playing Screen"}},
            {"overlays", Json::array()},
            {"transition", "Idle"},
            {"buttons", Json::array()},
            {"room", {{"name", "Broken Fence"}, {"normal", "3"}, {"elite", "0"}, {"boss", "0"}}},
            {"paths", nullptr},
            {"perkCards", nullptr},
            {"stick", {{"right", {1.0, 0.0}}, {"forward", {0.0, 1.0}}}},
            {"player", {{"position", {player.x, 0.1, player.y}}, {"health", 100}, {"maxHealth", 100}, {"alive", true},
                        {"range", 12.0}}},
            {"train", {{"position", {-9.0, 0.0, 0.0}}, {"health", 600}, {"maxHealth", 600}, {"alive", true}}},
            {"zombies", std::move(zombies)},
            {"hazards", std::move(hazards)},
            {"pickups", std::move(pickups)}};
}

Json Zombie(float x, float z) { return {{"position", {x, 0.1, z}}, {"rank", "Normal"}, {"health", 100}}; }

// The angle of the stick in degrees, counterclockwise from right.
float Degrees(engine::Vec2 stick) { return glm::degrees(std::atan2(stick.y, stick.x)); }

TEST(Bot, PressesThePrimaryButtonOfEachScreen) {
    struct Case {
        const char* state;
        Json buttons;
        std::string expected;
    } cases[] = {
        {"Idle", {Button("Screens Canvas/Idle Screen/Tabs/Map"), Button("Screens Canvas/Idle Screen/Play")},
         "Screens Canvas/Idle Screen/Play"},
        {"GameOver", {Button("Screens Canvas/Game Over Screen/Card/Retry")}, "Screens Canvas/Game Over Screen/Card/Retry"},
        {"GameComplete", {Button("Screens Canvas/Game Complete Screen/Card/Next")},
         "Screens Canvas/Game Complete Screen/Card/Next"},
        // The pause button is never what a bot wants.
        {"Playing", {Button("HUD Canvas/Settings/Pause")}, ""},
        // A button that does not show is not pressed.
        {"Idle", Json::array(), ""},
    };
    for (const Case& c : cases) {
        Bot bot(Good());
        Json view = Fight({0, 0}, Json::array());
        view["state"] = c.state;
        view["buttons"] = c.buttons;
        bot.Decide(view, 0.0);
        EXPECT_EQ(bot.Decide(view, 3.0).tap, c.expected) << c.state;
    }
}

TEST(Bot, ReadsAResultScreenAMomentBeforeLeavingIt) {
    Bot bot(Good());
    Json view = Fight({0, 0}, Json::array());
    view["state"] = "GameComplete";
    view["buttons"] = {Button("Screens Canvas/Game Complete Screen/Card/Next")};
    EXPECT_EQ(bot.Decide(view, 10.0).tap, "");
    EXPECT_EQ(bot.Decide(view, 11.0).tap, "");
    EXPECT_EQ(bot.Decide(view, 12.1).tap, "Screens Canvas/Game Complete Screen/Card/Next");
}

TEST(Bot, WaitsBeforePressingTheSameButtonAgain) {
    Bot bot(Good());
    Json view = Fight({0, 0}, Json::array());
    view["state"] = "Idle";
    view["buttons"] = {Button("Screens Canvas/Idle Screen/Play")};
    EXPECT_FALSE(bot.Decide(view, 10.0).tap.empty());
    EXPECT_TRUE(bot.Decide(view, 10.5).tap.empty());
    EXPECT_FALSE(bot.Decide(view, 11.1).tap.empty());
}

Json PathChoice(double trainHealth) {
    Json view = Fight({0, 0}, Json::array());
    view["state"] = "PathSelection";
    view["train"]["health"] = trainHealth;
    view["paths"] = {{"go", false},
                     {"options",
                      {{{"path", "P/Left"}, {"side", "Left"}, {"rooms", {"Combat", "Elite"}}},
                       {{"path", "P/Centre"}, {"side", "Centre"}, {"rooms", {"Repair"}}},
                       {{"path", "P/Right"}, {"side", "Right"}, {"rooms", {"Lucky", "Combat"}}}}}};
    return view;
}

TEST(Bot, ChoosesPathsByTheirRoomsAndRepairsALowTrain) {
    EXPECT_EQ(Bot(Good()).Decide(PathChoice(600), 0.0).tap, "P/Right");
    EXPECT_EQ(Bot(Good()).Decide(PathChoice(200), 0.0).tap, "P/Centre");
    // Without scores every path is as good: the first one.
    BotSettings plain = Good();
    plain.roomScores.clear();
    plain.repairBelowTrainHealth = 0.0f;
    EXPECT_EQ(Bot(plain).Decide(PathChoice(200), 0.0).tap, "P/Left");
    Json chosen = PathChoice(600);
    chosen["paths"]["go"] = true;
    EXPECT_EQ(Bot(Good()).Decide(chosen, 0.0).tap, "Screens Canvas/Path Selection Screen/Go");
}

TEST(Bot, TakesPerksByPriorityOnceTheCardsCanBePressed) {
    Json view = Fight({0, 0}, Json::array());
    view["overlays"] = {"PerkSelectionScreen"};
    view["perkCards"] = {{{"path", "C/Card 1"}, {"perk", "BetterShoes"}, {"interactable", true}},
                         {{"path", "C/Card 2"}, {"perk", "TrainLife"}, {"interactable", true}},
                         {{"path", "C/Card 3"}, {"perk", "FireBullet"}, {"interactable", true}}};
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).tap, "C/Card 2");
    BotSettings careless = Good();
    careless.perkPriority.clear();
    EXPECT_EQ(Bot(careless).Decide(view, 0.0).tap, "C/Card 1");
    view["transition"] = "FadingIn";
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).tap, "");
    view["transition"] = "Idle";
    view["perkCards"][1]["interactable"] = false;
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).tap, "");
    // While cards are up the stick rests.
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).stick, engine::Vec2(0.0f));
}

TEST(Bot, LeavesARepairRoomOnlyOnceTheTrainIsWhole) {
    Json view = Fight({0, 0}, Json::array());
    view["buttons"] = {Button("Screens Canvas/Playing Screen/Repair Station/Repair")};
    view["train"]["health"] = 400;
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).tap, "");
    view["train"]["health"] = 600;
    EXPECT_EQ(Bot(Good()).Decide(view, 0.0).tap, "Screens Canvas/Playing Screen/Repair Station/Repair");
}

TEST(Bot, WalksIntoRangeOfTheZombiesAndBacksOffFromMelee) {
    // Far ahead: up the stick.
    EXPECT_NEAR(Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 20)}), 0.0).stick), 90.0f, 1.0f);
    // In range: it stands and lets the gun work.
    EXPECT_EQ(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 6)}), 0.0).stick, engine::Vec2(0.0f));
    // Too close: away from it.
    EXPECT_NEAR(std::abs(Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(2, 0)}), 0.0).stick)), 180.0f, 1.0f);
    // Of two, the one at the train (x = -9) wins over a slightly nearer one in the field.
    const BotAction choice = Bot(Good()).Decide(Fight({0, 0}, {Zombie(10, 9), Zombie(-9, 13)}), 0.0);
    EXPECT_GT(Degrees(choice.stick), 90.0f);
}

TEST(Bot, HurtOrBeforeABossItStillKeepsWithinItsGunsReach) {
    BotSettings settings = Good();
    settings.backOffWithin = 5.0f;
    settings.bossBackOffWithin = 9.0f;
    // A short gun (8) and twice the back-off when hurt (10): it must still close in to shoot.
    Json view = Fight({0, 0}, {Zombie(0, 9.5f)});
    view["player"]["health"] = 30;
    view["player"]["range"] = 8.0;
    EXPECT_GT(Bot(settings).Decide(view, 0.0).stick.y, 0.9f);
    // The same before a boss, whose own back-off is beyond that gun too.
    view["player"]["health"] = 100;
    view["zombies"][0]["rank"] = "Boss";
    view["zombies"][0]["position"] = {0.0, 0.1, 8.5};
    EXPECT_GT(Bot(settings).Decide(view, 0.0).stick.y, 0.9f);
    // Within reach, it still backs off (leaning a little towards its post).
    view["zombies"][0]["position"] = {0.0, 0.1, 6.0};
    EXPECT_LT(Bot(settings).Decide(view, 0.0).stick.y, -0.5f);
}

TEST(Bot, TheStickFollowsTheCamera) {
    // A camera turned to look along +x: pushing up walks along +x.
    Json view = Fight({0, 0}, {Zombie(20, 0)});
    view["stick"] = {{"right", {0.0, -1.0}}, {"forward", {1.0, 0.0}}};
    const engine::Vec2 stick = Bot(Good()).Decide(view, 0.0).stick;
    EXPECT_NEAR(stick.x, 0.0f, 1e-3f);
    EXPECT_NEAR(stick.y, 1.0f, 1e-3f);
}

TEST(Bot, StepsRoundHazardsAndOutOfThem) {
    // An acid pool straight ahead on the way: the stick turns off the line.
    const Json pool = {{"kind", "Acid"}, {"position", {0.0, 0.0, 2.0}}, {"state", "burning"}};
    const float around = Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 20)}, {pool}), 0.0).stick);
    EXPECT_GT(std::abs(around - 90.0f), 20.0f);
    // Standing in one: straight out, whatever it wanted.
    const Json under = {{"kind", "Acid"}, {"position", {-1.0, 0.0, 0.0}}, {"state", "burning"}};
    EXPECT_NEAR(Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 20)}, {under}), 0.0).stick), 0.0f, 1.0f);
    // A hazard kind it was not told about is walked through.
    const Json unknown = {{"kind", "Bomb"}, {"position", {0.0, 0.0, 2.0}}, {"state", "ready"}};
    EXPECT_NEAR(Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 20)}, {unknown}), 0.0).stick), 90.0f, 1.0f);
}

TEST(Bot, WalksIntoTheChestBeforeFighting) {
    const Json chest = {{"kind", "Chest"}, {"position", {-10.0, 0.0, 0.0}}};
    EXPECT_NEAR(std::abs(Degrees(Bot(Good()).Decide(Fight({0, 0}, {Zombie(0, 20)}, Json::array(), {chest}), 0.0).stick)),
                180.0f, 1.0f);
}

TEST(Bot, GoesLookingForCountedZombiesOutOfSight) {
    Bot bot(Good());
    // Nothing in sight but the display counts three: it walks along the train.
    const engine::Vec2 stick = bot.Decide(Fight({0, 0}, Json::array()), 0.0).stick;
    EXPECT_GT(glm::length(stick), 0.5f);
    Json cleared = Fight({0, 0}, Json::array());
    cleared["room"]["normal"] = "0";
    // None counted: it waits near where it is, between its start and the train.
    Bot waiting(Good());
    const engine::Vec2 toPost = waiting.Decide(cleared, 0.0).stick;
    EXPECT_NEAR(std::abs(Degrees(toPost)), 180.0f, 1.0f);
}

TEST(Bot, GoesOnTowardAZombieItLostSightOf) {
    // Across the train (x = -9, z -16.1 to 6.2), rounding its south end, the camera loses the zombie.
    Bot bot(Good());
    const auto across = [](engine::Vec2 at, Json zombies) {
        Json view = Fight(at, std::move(zombies));
        view["room"]["normal"] = "1";
        view["train"]["position"] = {-9.0, 0.0, -6.0};
        view["train"]["ends"] = {{-9.0, -16.1}, {-9.0, 6.2}};
        return view;
    };
    const engine::Vec2 toSouthEnd = bot.Decide(across({-7.2f, -14.9f}, {Zombie(-25.8f, 7.5f)}), 10.0).stick;
    ASSERT_LT(toSouthEnd.y, -0.5f) << "round the train's nearer end";
    // Out of sight a moment later: on round the end, not off along the train to search.
    EXPECT_LT(bot.Decide(across({-7.4f, -15.6f}, Json::array()), 10.1).stick.y, -0.5f);
    // Round the end, straight for where it was seen...
    EXPECT_LT(bot.Decide(across({-8.0f, -18.0f}, Json::array()), 12.0).stick.x, -0.4f);
    // ... but not for ever (it may have walked off, or stand in a hazard): then the search along the train.
    const engine::Vec2 search = bot.Decide(across({-6.0f, -20.0f}, Json::array()), 16.0).stick;
    EXPECT_NEAR(search.x, 0.0f, 0.2f);
    EXPECT_GT(search.y, 0.9f);
}

TEST(Bot, RoundsTheTrainsEndPastABarrelThereEvenWhenItsLineOnlyGrazesTheEnd) {
    BotSettings settings = Good();
    settings.hazardRadius["Barrel"] = 4.0f;
    // Just past the train's south end (z = -16.1), a barrel beside it; the zombie far up the other side.
    Json view = Fight({-8.2f, -18.9f}, {Zombie(-22.1f, 19.1f)},
                      {{{"kind", "Barrel"}, {"position", {-12.0, 0.0, -17.0}}, {"state", "ready"}}});
    view["train"]["position"] = {-9.0, 0.0, -6.0};
    view["train"]["ends"] = {{-9.0, -16.1}, {-9.0, 6.2}};
    // Long out of reach, so it rounds the train: on south, round the barrel's circle,
    // not back north-east along the end, where the straight line grazes it.
    const engine::Vec2 stick = Bot(settings).Decide(view, 10.0).stick;
    EXPECT_LT(stick.y, -0.5f);
    EXPECT_LT(stick.x, 0.0f);
}

TEST(Bot, TurnsAsideWhenPushingGetsItNowhere) {
    Bot bot(Good());
    const Json view = Fight({0, 0}, {Zombie(0, 20)});
    const engine::Vec2 first = bot.Decide(view, 0.0).stick;
    bot.Decide(view, 0.3);
    const engine::Vec2 later = bot.Decide(view, 1.0).stick;
    EXPECT_NEAR(glm::dot(first, later), 0.0f, 1e-3f);
}

TEST(Bot, TheCarelessOneNeverMoves) {
    BotSettings careless = Good();
    careless.moves = false;
    Bot bot(careless);
    EXPECT_EQ(bot.Decide(Fight({0, 0}, {Zombie(0, 20)}), 0.0).stick, engine::Vec2(0.0f));
    EXPECT_EQ(bot.Decide(Fight({0, 0}, {Zombie(1, 0)}), 0.5).stick, engine::Vec2(0.0f));
}

}  // namespace

namespace {

// The train from z = -16 to 6 at x = -9, as in the arena.
Json WithTrainEnds(Json view) {
    view["train"]["ends"] = {{-9.0, -16.0}, {-9.0, 6.0}};
    return view;
}

TEST(Bot, RoundsTheTrainForZombiesOutOfReachFromItsSide) {
    Bot bot(Good());
    // Far beyond the train, out of the gun's reach across it.
    const Json view = WithTrainEnds(Fight({-7, 0}, {Zombie(-30, 0)}));
    // At first it presses against the train, the straight way...
    EXPECT_NEAR(std::abs(Degrees(bot.Decide(view, 0.0).stick)), 180.0f, 1.0f);
    // ...and after a while with nothing in reach it heads for the train's nearer end (z = 6, up the stick).
    // (It has slid along the train meanwhile, so it is not stuck.)
    const engine::Vec2 later = bot.Decide(WithTrainEnds(Fight({-7, 0.5f}, {Zombie(-30, 0)})), 10.0).stick;
    EXPECT_GT(later.y, 0.3f) << later.x << ", " << later.y;
    // A zombie just across the train is shot over it: no detour.
    Bot near(Good());
    const Json across = WithTrainEnds(Fight({-7, 0}, {Zombie(-16, 0)}));
    near.Decide(across, 0.0);
    const Json slid = WithTrainEnds(Fight({-7, 0.5f}, {Zombie(-16, 0)}));
    EXPECT_GT(std::abs(Degrees(near.Decide(slid, 10.0).stick)), 170.0f);
}

TEST(Bot, StepsOffTheLineOfAShotComingItsWay) {
    BotSettings dodging = Good();
    dodging.dodgeWithin = 14.0f;
    dodging.waitTowardTrain = 0.0f;  // with nothing to do it stands where it is
    // A shot 6 ahead along +x coming at the player, a little above its line: the player steps down (-z).
    Json view = Fight({0, 0}, Json::array());
    view["room"]["normal"] = "0";
    view["shots"] = {{{"position", {-6.0, 1.0, 0.5}}, {"heading", {1.0, 0.0, 0.0}}}};
    const engine::Vec2 step = Bot(dodging).Decide(view, 0.0).stick;
    EXPECT_LT(step.y, -0.9f);
    // Going away, or wide of the player, it is no threat.
    view["shots"][0]["heading"] = {-1.0, 0.0, 0.0};
    EXPECT_EQ(Bot(dodging).Decide(view, 0.0).stick, engine::Vec2(0.0f));
    view["shots"][0]["heading"] = {1.0, 0.0, 0.0};
    view["shots"][0]["position"] = {-6.0, 1.0, 4.0};
    EXPECT_EQ(Bot(dodging).Decide(view, 0.0).stick, engine::Vec2(0.0f));
}

}  // namespace

namespace {

// The arena's train (x = -9, z from -16.1 to 6.2, 2.6 wide) as a wall, with a
// barrel just off its south end and one beside it: the bot walks where its
// stick points, 0.7 a decision (its speed over six frames), and slides along
// the train's body as the navigation agent does, until its gun (range 12)
// reaches the zombie.
struct StandOffCase {
    const char* name;
    engine::Vec2 player;
    engine::Vec2 zombie;  // a thrower standing off, out of the gun's reach
};

void PrintTo(const StandOffCase& c, std::ostream* os) { *os << c.name; }

class StandOff : public ::testing::TestWithParam<StandOffCase> {};

constexpr float kGunRange = 12.0f;  // the player's range in Fight()

bool InTrain(engine::Vec2 p) { return std::abs(p.x + 9.0f) < 1.3f && p.y > -16.1f && p.y < 6.2f; }

TEST_P(StandOff, TheBotFindsItsWayPastTheBarrelAtTheTrainsEnd) {
    const StandOffCase c = GetParam();
    BotSettings settings = Good();
    settings.hazardRadius["Barrel"] = 4.0f;
    Bot bot(settings);
    const Json barrels = {{{"kind", "Barrel"}, {"position", {-12.0, 0.0, -17.0}}, {"state", "ready"}},
                          {{"kind", "Barrel"}, {"position", {-15.0, 0.0, -5.0}}, {"state", "ready"}}};
    engine::Vec2 at = c.player;
    float nearest = glm::distance(at, c.zombie);
    for (int decision = 0; decision < 300 && nearest > kGunRange; ++decision) {
        Json view = Fight(at, {Zombie(c.zombie.x, c.zombie.y)}, barrels);
        view["train"]["ends"] = {{-9.0, -16.1}, {-9.0, 6.2}};
        const engine::Vec2 step = bot.Decide(view, decision * 0.1).stick * 0.7f;
        for (const engine::Vec2 next : {at + step, at + engine::Vec2(step.x, 0.0f), at + engine::Vec2(0.0f, step.y)}) {
            if (InTrain(next)) continue;
            at = next;
            break;
        }
        nearest = std::min(nearest, glm::distance(at, c.zombie));
    }
    EXPECT_LE(nearest, kGunRange) << "stopped at " << at.x << ", " << at.y;
}

// Where the good bot stood still for good in long runs.
INSTANTIATE_TEST_SUITE_P(Stalls, StandOff,
                         ::testing::Values(StandOffCase{"AcrossTheTrainsEnd", {-7.5f, -16.3f}, {-25.8f, -14.0f}},
                                           StandOffCase{"AcrossAndUpTheTrain", {-7.7f, -17.2f}, {-25.9f, 3.1f}},
                                           StandOffCase{"BesideTheTrainBeyondTheBarrel", {-10.8f, -12.6f},
                                                        {-13.8f, -29.6f}}),
                         [](const auto& stall) { return std::string(stall.param.name); });

}  // namespace
