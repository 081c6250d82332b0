#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/bot/Bot.h"
#include "app/bot/ScriptRecorder.h"
#include "engine/runtime/EngineSystem.h"

namespace railguard {

// Lets a bot play the running game through a player's inputs only: it
// presses buttons through the same hit test as a finger and holds the
// joystick, and it reads only the dump's "view" section. Like a script, it
// acts between frames and lets a scene that was just loaded play its first
// frame first, so its recorded inputs replay the same run.
class Autoplay final : public engine::EngineSystem {
public:
    // `levels`: the run ends once the bot left that many result screens
    // (won or lost); `script`: where its inputs are recorded, or null, headed
    // by the comment `header`.
    Autoplay(Bot bot, std::optional<std::uint64_t> levels, std::ostream* script, const std::string& header = {});

    void OnEndOfFrame(engine::Engine& engine) override;

    std::uint64_t levelsEnded() const { return levelsEnded_; }
    // Ends a recorded script with the state the run stopped in.
    void FinishScript(engine::Engine& engine);

private:
    bool Settling(engine::Engine& engine);
    void Press(engine::Engine& engine, const std::string& path, const std::string& state);

    Bot bot_;
    std::optional<std::uint64_t> levels_;
    std::optional<ScriptRecorder> recorder_;
    std::uint64_t levelsEnded_ = 0;
    std::uint64_t scenesSeen_ = 0;
    int framesToDecision_ = 0;
    bool stopping_ = false;  // the last level was left: ends once the next scene runs
    engine::Vec2 stick_{0.0f};
};

}  // namespace railguard
