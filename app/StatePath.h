#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"

namespace railguard {

// A place in the state dump: names (and list indexes) separated by '/', such as
// "store/CurrentGameLevel". A leading '/' is allowed, and, as in JSON pointers,
// "~1" stands for '/' and "~0" for '~' inside a name.
class StatePath {
public:
    // Null when the text is no path; `error` then says why.
    static std::optional<StatePath> Parse(std::string_view text, std::string& error);

    // The value at this path, or null when there is none.
    const engine::Json* Find(const engine::Json& dump) const;

    const std::string& text() const { return text_; }
    const std::vector<std::string>& segments() const { return segments_; }

private:
    std::string text_;
    std::vector<std::string> segments_;
};

// Whether a dumped value is the one a script expects. Whole numbers compare
// exactly; when either number has a fraction they are equal when they round to
// the same float (the stored settings keep floats, so 0.1 matches a stored 0.1).
// Objects are equal whatever the order of their keys.
bool StateValuesMatch(const engine::Json& expected, const engine::Json& actual);

// A value as messages show it: compact JSON.
std::string ShowStateValue(const engine::Json& value);

}  // namespace railguard
