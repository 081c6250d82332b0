#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Reflect.h"

namespace railguard {

// Follows a run from the state dump and keeps the figures a designer
// balances by: each room's length, kills and the train's and the player's
// health when it ended, whether and where the level was lost, resources and
// experience over time, and the perks and weapons taken. The first level
// that ends (won or lost) ends the record.
class RunReportWriter final : public engine::EngineSystem {
public:
    RunReportWriter(std::uint64_t seed, std::string bot, int level);

    void OnEndOfFrame(engine::Engine& engine) override;

    // The figures so far; "unfinished" while no level ended.
    engine::Json Figures() const;
    // Writes them as JSON; the reason it could not, or empty.
    std::string Write(const std::filesystem::path& file) const;

private:
    void Sample(double time);
    void FollowRoom(const engine::Json& dump, double time);
    void FollowPerksAndWeapons(const engine::Json& dump);
    void FollowOutcome(const engine::Json& dump);
    static double KillsSoFar(const engine::Json& kills);

    engine::Json report_;
    engine::Json room_;          // the room under way, null between rooms
    double roomStarted_ = 0.0;
    double killsAtStart_ = 0.0;
    double killsSeen_ = 0.0;     // the most kills counted so far: a lost level wipes the count
    double nextSample_ = 0.0;
    std::uint64_t frames_ = 0;
    engine::Json perkUses_ = engine::Json::object();
    bool ended_ = false;
};

}  // namespace railguard
