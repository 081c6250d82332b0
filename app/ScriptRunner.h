#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/Script.h"
#include "engine/runtime/EngineSystem.h"

namespace railguard {

// Plays a script against the running game. Commands run between frames, in
// order, until one holds the game for a while (wait, frames) or fails. Before
// each command a scene load under way finishes and the new scene plays its
// first frame, so a line after a reload sees the reloaded scene. The run is
// asked to end after the last command or the first failure.
class ScriptRunner final : public engine::EngineSystem {
public:
    // `out` receives dumps to "-"; `err` the failure message.
    ScriptRunner(const Script& script, std::ostream& out, std::ostream& err);

    void OnEndOfFrame(engine::Engine& engine) override;

    // Every command ran and passed.
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    // The line of the command going on or to run next; 0 when finished.
    int pendingLine() const;

private:
    // Once a frame: counts down frames and notices a scene that was just loaded.
    void Tick(engine::Engine& engine);
    bool Holding(engine::Engine& engine);
    // False when the command failed; the message went to `err`.
    bool Execute(engine::Engine& engine, const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& problem);
    // The first of the command's paths whose value differs, described; empty when all match.
    static std::string FirstMismatch(const ScriptCommand& command);
    // Ends an `until` whose values hold; false when its time ran out first.
    bool CheckUntil(engine::Engine& engine);

    const Script& script_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t next_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    bool settling_ = false;  // a scene was loaded at the end of this frame
    std::uint64_t scenesSeen_ = 0;
    std::uint64_t framesLeft_ = 0;
    double waitUntil_ = -1.0;
    const ScriptCommand* until_ = nullptr;  // an `until` going on
    double untilDeadline_ = 0.0;
};

}  // namespace railguard
