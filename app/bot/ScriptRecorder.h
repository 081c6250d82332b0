#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/core/Math.h"
#include <nlohmann/json.hpp>

#include "engine/scene/Reflect.h"

namespace railguard {

// Writes what a bot pressed and held as a script that replays the run: each
// input waits for the frame it was made on, and every change of the room
// display's wave and counters becomes an expectation, so the replay proves
// the fight went the same way.
class ScriptRecorder {
public:
    explicit ScriptRecorder(std::ostream& out);

    void Header(const std::string& text);
    void Tap(std::uint64_t frame, const std::string& path);
    void Stick(std::uint64_t frame, engine::Vec2 stick);
    // The room display as the player sees it; written when its wave or counters changed.
    void RoomDisplay(std::uint64_t frame, const engine::Json& room);
    // The last line: the state the run ended in.
    void End(std::uint64_t frame, const engine::Json& expected);

private:
    void At(std::uint64_t frame);
    void Line(const engine::Json& line);

    std::ostream& out_;
    std::uint64_t frame_ = 0;
    bool started_ = false;
    engine::Json shownRoom_;
};

}  // namespace railguard
