#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Reflect.h"

namespace engine {

// Lists and objects from outside may nest this deep, which keeps every
// recursive reader well within the stack.
inline constexpr int kMaxJsonDepth = 100;

// Parses text from outside the game (content, scripts, saves): exactly one
// JSON value, nested at most kMaxJsonDepth deep, with nothing but white space
// around it and no NUL byte anywhere. Numbers too large for a double are
// refused. Otherwise empty, with `why` saying what is wrong.
std::optional<Json> ParseJsonText(std::string_view text, std::string& why);

// A JSON library error as a plain sentence, without its "[json.exception...]" tag.
std::string JsonProblem(const std::exception& e);

}  // namespace engine
