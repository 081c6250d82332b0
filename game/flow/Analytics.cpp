/*
 * Turns each game event into a named report with JSON details and passes it through Send to the
 * current publisher.
 */
#include "game/flow/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Publisher.h"

namespace {

void Send(std::string_view event, const engine::Json& details) {
    // The publisher is looked up for each report, so one that appears or goes away later is
    // respected.
    if (engine::Publisher* publisher = engine::CurrentPublisher()) publisher->Report(event, details);
}

}  // namespace

void Analytics::LevelStarted(int levelIndex) { Send("level_started", {{"level", levelIndex}}); }

void Analytics::LevelCompleted() { Send("level_completed", engine::Json::object()); }

void Analytics::LevelFailed(std::string_view reason, std::string_view detail) {
    Send("level_failed", {{"reason", reason}, {"detail", detail}});
}

void Analytics::Checkpoint(std::string_view text) { Send("checkpoint", {{"text", text}}); }
