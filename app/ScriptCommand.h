#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "app/StatePath.h"
#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

namespace railguard {

// One line of a script, checked and ready to run.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Pointer, Joystick, Key, Dump, Echo, Screenshot, Expect, Until, Call };

    int line = 0;  // in the file, counting from 1
    Kind kind = Kind::Frames;
    double seconds = 0.0;                                     // wait; until: its time limit
    std::uint64_t frames = 0;                                 // frames
    std::string text;                                         // tap, key, dump, echo, screenshot, call: its text value
    engine::Vec2 joystick{0.0f};                              // joystick
    engine::Vec2 point{0.0f};                                 // pointer: fractions of the screen from the top left
    bool down = true;                                         // pointer: held, or let go
    std::vector<std::pair<StatePath, engine::Json>> expects;  // expect, until: path and value, in line order
    engine::Json args = engine::Json::array();                // call
};

}  // namespace railguard
