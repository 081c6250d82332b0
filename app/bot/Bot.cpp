#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/bot/JsonField.h"

namespace railguard {

namespace {

using engine::Json;
using engine::Vec2;

constexpr float kBotTiny = 1e-4f;
constexpr int kBotStickDirections = 24;      // the stick is held in one of these directions
constexpr float kBotHazardLookAhead = 1.5f;  // how far ahead a step is checked against hazards
constexpr float kBotStuckDistance = 0.3f;
constexpr double kBotDetourSeconds = 0.5;
constexpr double kBotSameTapSeconds = 1.0;
constexpr float kBotEverywhere = 1e9f;  // a reach that never rounds the train
constexpr float kBotClearingStep = 0.5f;  // a way round the train moves out of a hazard by this much at a time
constexpr int kBotClearingSteps = 20;

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A ground position (x, z) from a dump position [x, y, z].
bool Ground(const Json& position, Vec2& out) {
    if (!position.is_array() || position.size() != 3 || !position[0].is_number() || !position[2].is_number()) {
        return false;
    }
    out = Vec2(position[0].get<float>(), position[2].get<float>());
    return true;
}

Vec2 Unit(Vec2 v) {
    const float length = glm::length(v);
    return length > kBotTiny ? v / length : Vec2(0.0f);
}

Vec2 Rotated(Vec2 v, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A health bar, 0 to 1; 1 while it shows none.
float HealthShare(const Json& actor) {
    const Json& health = JsonField(actor, "health");
    const Json& maxHealth = JsonField(actor, "maxHealth");
    if (!health.is_number() || !maxHealth.is_number() || maxHealth.get<float>() <= 0.0f) return 1.0f;
    return health.get<float>() / maxHealth.get<float>();
}

float TrainHealthShare(const Json& view) { return HealthShare(JsonField(view, "train")); }
float PlayerHealthShare(const Json& view) { return HealthShare(JsonField(view, "player")); }

// What the room display still counts, all ranks.
int ZombiesLeft(const Json& view) {
    int left = 0;
    const Json& room = JsonField(view, "room");
    for (const char* rank : {"normal", "elite", "boss"}) {
        const Json& count = JsonField(room, rank);
        if (count.is_string()) left += std::atoi(count.get<std::string>().c_str());
    }
    return left;
}

// Whether segment p-q crosses segment a-b.
bool SegmentsCross(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
    const auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(a, b, p), d2 = side(a, b, q), d3 = side(p, q, a), d4 = side(p, q, b);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f));
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > kBotTiny ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// The train's line from end to end on the ground, when the view shows it.
bool TrainEnds(const Json& view, Vec2& a, Vec2& b) {
    const Json& ends = JsonField(JsonField(view, "train"), "ends");
    if (!ends.is_array() || ends.size() != 2) return false;
    for (const Json& end : ends) {
        if (!end.is_array() || end.size() != 2 || !end[0].is_number() || !end[1].is_number()) return false;
    }
    a = Vec2(ends[0][0].get<float>(), ends[0][1].get<float>());
    b = Vec2(ends[1][0].get<float>(), ends[1][1].get<float>());
    return true;
}

struct Circle {
    Vec2 centre;
    float radius;
};

// The hazards it keeps away from, as circles on the ground.
std::vector<Circle> HazardCircles(const Json& view, const BotSettings& settings) {
    std::vector<Circle> circles;
    for (const Json& hazard : JsonField(view, "hazards")) {
        Vec2 where;
        if (!Ground(JsonField(hazard, "position"), where)) continue;
        const Json& kind = JsonField(hazard, "kind");
        float radius = 0.0f;
        if (JsonField(hazard, "state") == "triggered") {
            radius = settings.triggeredHazardRadius;
        } else if (kind.is_string()) {
            const auto it = settings.hazardRadius.find(kind.get<std::string>());
            if (it != settings.hazardRadius.end()) radius = it->second;
        }
        if (radius > 0.0f) circles.push_back({where, radius});
    }
    return circles;
}

bool InsideAny(Vec2 p, const std::vector<Circle>& circles) {
    return std::any_of(circles.begin(), circles.end(),
                       [p](const Circle& c) { return glm::distance(p, c.centre) < c.radius; });
}

}  // namespace

BotAction Bot::Decide(const Json& view, double seconds) {
    BotAction action;
    if (!view.is_object()) return action;
    if (const Json& state = JsonField(view, "state"); state.is_string() && state.get<std::string>() != state_) {
        state_ = state.get<std::string>();
        stateSince_ = seconds;
    }
    action.tap = ChooseTap(view, seconds - stateSince_);
    if (!action.tap.empty() && action.tap == lastTap_ && seconds - lastTapAt_ < kBotSameTapSeconds) action.tap.clear();
    if (!action.tap.empty()) {
        lastTap_ = action.tap;
        lastTapAt_ = seconds;
    }
    action.stick = Steer(view, seconds);
    return action;
}

std::string Bot::ChooseTap(const Json& view, double onScreen) const {
    const Json& cards = JsonField(view, "perkCards");
    if (cards.is_array() && !cards.empty()) {
        return JsonField(view, "transition") == "Idle" ? ChooseCard(cards) : std::string();
    }
    const Json& buttons = JsonField(view, "buttons");
    const auto shown = [&](const std::string& tail) -> std::string {
        if (!buttons.is_array()) return {};
        for (const Json& button : buttons) {
            const Json& path = JsonField(button, "path");
            if (path.is_string() && EndsWith(path.get<std::string>(), tail)) return path.get<std::string>();
        }
        return {};
    };
    const Json& state = JsonField(view, "state");
    if (state == "Idle") return shown("Idle Screen/Play");
    if (state == "PathSelection") return ChoosePath(view);
    // A result screen is read a moment before it is left.
    const bool read = onScreen >= settings_.readsResultsFor;
    if (state == "GameOver") return read ? shown("/Retry") : std::string();
    if (state == "GameComplete") return read ? shown("/Next") : std::string();
    if (state == "Playing") {
        if (std::string repair = shown("/Repair"); !repair.empty()) {
            return TrainHealthShare(view) > settings_.leavesRepairAbove ? repair : std::string();
        }
        if (settings_.takesWeapons) return shown("Weapon Choice/Choices/Choice");
    }
    return {};
}

std::string Bot::ChoosePath(const Json& view) const {
    const Json& paths = JsonField(view, "paths");
    if (JsonField(paths, "go") == true) return "Screens Canvas/Path Selection Screen/Go";
    const Json& options = JsonField(paths, "options");
    if (!options.is_array() || options.empty()) return {};
    const bool low = TrainHealthShare(view) < settings_.repairBelowTrainHealth;
    const Json* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const Json& option : options) {
        float score = 0.0f;
        for (const Json& room : JsonField(option, "rooms")) {
            if (!room.is_string()) continue;
            if (low && room == "Repair") score += 100.0f;
            const auto it = settings_.roomScores.find(room.get<std::string>());
            if (it != settings_.roomScores.end()) score += it->second;
        }
        if (score > bestScore) {
            bestScore = score;
            best = &option;
        }
    }
    const Json& path = JsonField(*best, "path");
    return path.is_string() ? path.get<std::string>() : std::string();
}

std::string Bot::ChooseCard(const Json& cards) const {
    const auto pathOf = [](const Json& card) -> std::string {
        const Json& path = JsonField(card, "path");
        return JsonField(card, "interactable") == true && path.is_string() ? path.get<std::string>() : std::string();
    };
    for (const std::string& wanted : settings_.perkPriority) {
        for (const Json& card : cards) {
            if (JsonField(card, "perk") == wanted) return pathOf(card);
        }
    }
    return pathOf(cards.front());
}

Vec2 Bot::Steer(const Json& view, double seconds) {
    const Json& player = JsonField(view, "player");
    Vec2 at;
    const bool fighting = JsonField(view, "state") == "Playing" && JsonField(view, "overlays").empty() &&
                          JsonField(player, "alive") == true && Ground(JsonField(player, "position"), at);
    if (!settings_.moves || !fighting) {
        pushedSince_ = -1.0;
        return Vec2(0.0f);
    }
    const Json& room = JsonField(JsonField(view, "room"), "name");
    const std::string roomName = room.is_string() ? room.get<std::string>() : std::string();
    if (roomName != room_) {
        room_ = roomName;
        home_ = at;
        detourUntil_ = -1.0;
        lastSeen_.reset();
    }
    Vec2 way = AroundHazards(view, at, Wanted(view, at, seconds));
    if (const Vec2 dodge = Dodge(view, at); glm::length(dodge) > kBotTiny) way = dodge;
    way = Unstuck(at, way, seconds);
    if (glm::length(way) < kBotTiny) return Vec2(0.0f);

    // From the ground to the stick, whose up walks along the camera's forward.
    const Json& axes = JsonField(view, "stick");
    Vec2 right(1.0f, 0.0f), forward(0.0f, 1.0f);
    const Json& r = JsonField(axes, "right");
    const Json& f = JsonField(axes, "forward");
    if (r.is_array() && f.is_array() && r.size() == 2 && f.size() == 2) {
        right = Vec2(r[0].get<float>(), r[1].get<float>());
        forward = Vec2(f[0].get<float>(), f[1].get<float>());
    }
    const Vec2 stick = Unit(Vec2(glm::dot(way, right), glm::dot(way, forward)));
    const float step = 360.0f / kBotStickDirections;
    const float angle = std::round(glm::degrees(engine::Atan2(stick.y, stick.x)) / step) * step;
    const float a = glm::radians(angle);
    return {std::round(std::cos(a) * 1e4f) / 1e4f, std::round(std::sin(a) * 1e4f) / 1e4f};
}

Vec2 Bot::Wanted(const Json& view, Vec2 at, double seconds) {
    // Chests and weapons are walked into.
    float nearest = std::numeric_limits<float>::infinity();
    Vec2 goal(0.0f);
    for (const Json& pickup : JsonField(view, "pickups")) {
        Vec2 where;
        if (!Ground(JsonField(pickup, "position"), where)) continue;
        if (JsonField(pickup, "kind") != "Chest" && !settings_.takesWeapons) continue;
        if (glm::distance(at, where) < nearest) {
            nearest = glm::distance(at, where);
            goal = where;
        }
    }
    if (std::isfinite(nearest)) return Toward(view, at, goal);

    const Json& zombies = JsonField(view, "zombies");
    const Json& rangeJson = JsonField(JsonField(view, "player"), "range");
    const float range = rangeJson.is_number() ? rangeJson.get<float>() : 10.0f;
    // Zombies at the train come first: they are the ones hurting it.
    Vec2 train(0.0f);
    const bool trainShown = Ground(JsonField(JsonField(view, "train"), "position"), train);
    Vec2 away(0.0f), target(0.0f);
    float best = std::numeric_limits<float>::infinity();
    // Hurt, it keeps further from them.
    const float backOff = settings_.backOffWithin * (PlayerHealthShare(view) < settings_.hurtBelow ? 2.0f : 1.0f);
    float standAt = settings_.standAtRangeShare * range;
    for (const Json& zombie : zombies) {
        Vec2 where;
        if (!Ground(JsonField(zombie, "position"), where)) continue;
        const float d = glm::distance(at, where);
        // A boss hits hardest up close: kept at the edge of the gun's reach.
        const bool boss = JsonField(zombie, "rank") == "Boss";
        // Kept off beyond its gun's reach it would never shoot: hurt, or before a boss, with a short gun.
        const float keepOff = std::min(boss ? std::max(backOff, settings_.bossBackOffWithin) : backOff,
                                       settings_.backOffReachShare * range);
        if (d < keepOff) away += Unit(at - where) * (keepOff - d);
        const bool atTrain = trainShown && std::abs(where.x - train.x) < settings_.trainSideWithin;
        const float score = atTrain ? d * settings_.trainSideWeight : d;
        if (score < best) {
            best = score;
            nearest = d;
            target = where;
            standAt = (boss ? settings_.bossStandAtRangeShare : settings_.standAtRangeShare) * range;
        }
    }
    // Away from them, and a little towards open ground by the post, out of corners.
    Vec2 post = home_;
    if (trainShown) post = home_ + (train - home_) * settings_.waitTowardTrain;
    if (glm::length(away) > kBotTiny) return Unit(Unit(away) + Unit(post - at) * settings_.backOffTowardPost);
    if (std::isfinite(best)) {
        lastSeen_ = target;
        lastSeenAt_ = seconds;
        // Round the train only after a while with nothing in reach from this side.
        if (nearest <= range) inReachAt_ = seconds;
        const bool roundTrain = seconds - inReachAt_ > settings_.roundTrainAfter;
        return nearest > standAt ? Toward(view, at, target, roundTrain ? standAt : kBotEverywhere) : Vec2(0.0f);
    }
    // Nothing in sight: wait by the train, or go looking while the room display still counts zombies,
    // first for a while where one was last seen (going round the train can take it out of sight).
    if (ZombiesLeft(view) == 0 || seconds - lastSeenAt_ > settings_.lastSeenFor ||
        (lastSeen_ && glm::distance(at, *lastSeen_) < settings_.homeWithin)) {
        lastSeen_.reset();
    }
    if (lastSeen_) return Toward(view, at, *lastSeen_);
    if (ZombiesLeft(view) > 0) {
        const Vec2 along = Vec2(0.0f, (patrolLeg_ % 2 == 0) ? settings_.searchReach : -settings_.searchReach);
        const Vec2 end = post + along;
        if (glm::distance(at, end) < settings_.homeWithin) ++patrolLeg_;
        return Toward(view, at, end);
    }
    return glm::distance(at, post) > settings_.homeWithin ? Toward(view, at, post) : Vec2(0.0f);
}

Vec2 Bot::Waypoint(const Json& view, Vec2 at, Vec2 goal, float reach) const {
    Vec2 a, b;
    if (!TrainEnds(view, a, b)) return goal;
    // The ways round the train's ends: a little past each, and past a hazard lying
    // there (a barrel by the end would hold it circling for good).
    const Vec2 along = Unit(b - a);
    const std::vector<Circle> hazards = HazardCircles(view, settings_);
    const auto pastHazards = [&hazards](Vec2 p, Vec2 outward) {
        for (int step = 0; step < kBotClearingSteps && InsideAny(p, hazards); ++step) p += outward * kBotClearingStep;
        return p;
    };
    const Vec2 aroundA = pastHazards(a - along * settings_.trainClearance, -along);
    const Vec2 aroundB = pastHazards(b + along * settings_.trainClearance, along);
    // Straight on unless the train, out to those ways round, stands between; a line
    // that only grazes an end would swing it back and forth there.
    if (!SegmentsCross(at, goal, aroundA, aroundB)) return goal;
    // Near enough the train to be shot from this side of it: straight on.
    if (DistanceToSegment(goal, a, b) + settings_.trainClearance < reach) return goal;
    const float viaA = glm::distance(at, aroundA) + glm::distance(aroundA, goal);
    const float viaB = glm::distance(at, aroundB) + glm::distance(aroundB, goal);
    return viaA < viaB ? aroundA : aroundB;
}

Vec2 Bot::Toward(const Json& view, Vec2 at, Vec2 goal, float reach) const {
    return Unit(Waypoint(view, at, goal, reach) - at);
}

Vec2 Bot::Dodge(const Json& view, Vec2 at) const {
    Vec2 dodge(0.0f);
    for (const Json& shot : JsonField(view, "shots")) {
        Vec2 from, heading;
        if (!Ground(JsonField(shot, "position"), from) || !Ground(JsonField(shot, "heading"), heading)) continue;
        heading = Unit(heading);
        const Vec2 to = at - from;
        const float ahead = glm::dot(to, heading);
        if (ahead <= 0.0f || ahead > settings_.dodgeWithin) continue;
        // Off its line, to the side the player already stands on.
        const Vec2 side = to - heading * ahead;
        if (glm::length(side) > settings_.dodgeWidth) continue;
        const Vec2 out = glm::length(side) > kBotTiny ? Unit(side) : Vec2(-heading.y, heading.x);
        dodge += out;
    }
    return Unit(dodge);
}

Vec2 Bot::AroundHazards(const Json& view, Vec2 at, Vec2 way) {
    const std::vector<Circle> circles = HazardCircles(view, settings_);
    // Inside one: straight out.
    Vec2 out(0.0f);
    for (const Circle& c : circles) {
        const float d = glm::distance(at, c.centre);
        if (d < c.radius) out += Unit(at - c.centre) * (c.radius - d + 0.1f);
    }
    if (glm::length(out) > kBotTiny) return Unit(out);
    if (glm::length(way) < kBotTiny) return way;
    Vec2 trainA, trainB;
    const bool trainShown = TrainEnds(view, trainA, trainB);
    // Turning aside from a hazard, not into the train: pressed against it, it would stay there.
    const float trainKept =
        trainShown ? std::min(settings_.trainBodyWithin, DistanceToSegment(at, trainA, trainB)) : 0.0f;
    const auto clear = [&](Vec2 direction, bool turned) {
        const Vec2 ahead = at + direction * kBotHazardLookAhead;
        if (InsideAny(ahead, circles)) return false;
        return !turned || !trainShown || DistanceToSegment(ahead, trainA, trainB) >= trainKept;
    };
    if (clear(way, false)) return way;
    for (const float turn : {30.0f, 60.0f, 90.0f}) {
        for (const float side : {turnSide_, -turnSide_}) {
            if (!clear(Rotated(way, side * turn), true)) continue;
            turnSide_ = side;
            return Rotated(way, side * turn);
        }
    }
    // Hemmed in: better through than stuck.
    return way;
}

Vec2 Bot::Unstuck(Vec2 at, Vec2 way, double seconds) {
    if (seconds < detourUntil_) return detour_;
    if (glm::length(way) < kBotTiny) {
        pushedSince_ = -1.0;
        return way;
    }
    if (pushedSince_ < 0.0 || glm::distance(at, pushedFrom_) > kBotStuckDistance) {
        pushedSince_ = seconds;
        pushedFrom_ = at;
        return way;
    }
    if (seconds - pushedSince_ < settings_.stuckSeconds) return way;
    // Pushed a while without getting anywhere: sideways for a moment, alternating sides.
    detour_ = Rotated(way, (detours_++ % 2 == 0) ? 90.0f : -90.0f);
    detourUntil_ = seconds + kBotDetourSeconds;
    pushedSince_ = -1.0;
    return detour_;
}

}  // namespace railguard
