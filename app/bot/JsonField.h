#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Reflect.h"

namespace railguard {

// A key of a JSON object, or null when it is no object or lacks the key: what
// the bot's readers of the state dump use, since a const JSON's [] has no
// answer for a missing key.
inline const engine::Json& JsonField(const engine::Json& object, const char* key) {
    static const engine::Json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

}  // namespace railguard
