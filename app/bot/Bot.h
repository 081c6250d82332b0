#pragma once

#include <optional>
#include <string>

#include "app/bot/BotSettings.h"
#include "engine/core/Math.h"
#include <nlohmann/json.hpp>

#include "engine/scene/Reflect.h"

namespace railguard {

// What a bot does after looking at the screen: at most one button pressed
// through the hit test, and the stick held where it says.
struct BotAction {
    std::string tap;           // the button's object path; empty for none
    engine::Vec2 stick{0.0f};  // x right, y up, length 0 or 1
};

// Plays as a player does, from the state dump's "view" section only.
class Bot {
public:
    explicit Bot(BotSettings settings) : settings_(std::move(settings)) {}

    const BotSettings& settings() const { return settings_; }

    // `seconds`: the game's unscaled clock, for the bot's own timing.
    BotAction Decide(const engine::Json& view, double seconds);

private:
    // `onScreen`: seconds since the game state last changed.
    std::string ChooseTap(const engine::Json& view, double onScreen) const;
    std::string ChoosePath(const engine::Json& view) const;
    std::string ChooseCard(const engine::Json& cards) const;
    engine::Vec2 Steer(const engine::Json& view, double seconds);
    // Where it wants to walk on the ground (x, z), before hazards; zero to stand.
    engine::Vec2 Wanted(const engine::Json& view, engine::Vec2 at, double seconds);
    // The way to `goal`, round the train's nearer end when the train stands
    // between and the goal is not within `reach` of this side of it.
    engine::Vec2 Toward(const engine::Json& view, engine::Vec2 at, engine::Vec2 goal, float reach = 0.0f) const;
    engine::Vec2 Waypoint(const engine::Json& view, engine::Vec2 at, engine::Vec2 goal, float reach) const;
    // Sideways off the line of an enemy shot coming its way; zero when none comes.
    engine::Vec2 Dodge(const engine::Json& view, engine::Vec2 at) const;
    engine::Vec2 AroundHazards(const engine::Json& view, engine::Vec2 at, engine::Vec2 way);
    engine::Vec2 Unstuck(engine::Vec2 at, engine::Vec2 way, double seconds);

    BotSettings settings_;
    std::string room_;                 // the room display's name when `home_` was taken
    engine::Vec2 home_{0.0f};          // where the player stood as the room began
    engine::Vec2 pushedFrom_{0.0f};    // where a push of the stick began
    double pushedSince_ = -1.0;        // when; negative while the stick rests
    double detourUntil_ = -1.0;        // going round something until then
    engine::Vec2 detour_{0.0f};
    int detours_ = 0;
    float turnSide_ = 1.0f;           // the side it last turned to round a hazard, kept so it does not waver
    std::optional<engine::Vec2> lastSeen_;  // where its last target was seen in this room
    double lastSeenAt_ = 0.0;               // and when
    int patrolLeg_ = 0;               // searching for zombies out of sight: which end it walks to
    double inReachAt_ = 0.0;          // when a zombie was last within the gun's range
    std::string state_;           // the game state last seen, and since when
    double stateSince_ = 0.0;
    std::string lastTap_;         // a player waits a moment before pressing the same button again
    double lastTapAt_ = -1.0;
};

}  // namespace railguard
