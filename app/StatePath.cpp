/*
 * Parses the paths that scripts use to name places in the state dump, follows them through the
 * JSON, and compares and prints the values found there. Parse splits and unescapes a path once, so
 * Find only has to walk the ready segments.
 */
#include "app/StatePath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace railguard {

namespace {

// At most 18 digits keeps the number within what std::stoull can return, so Find cannot make it
// throw. "0" is an index, "01" is not.
bool IsIndex(std::string_view segment) {
    if (segment.empty() || segment.size() > 18) return false;
    if (segment.size() > 1 && segment[0] == '0') return false;
    for (char c : segment) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsWholeNumber(const engine::Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

bool SameWholeNumber(const engine::Json& a, const engine::Json& b) {
    // is_number_integer is also true for unsigned values, hence the second test. Comparing signs
    // first keeps -1 from equalling 18446744073709551615, which it would become as an unsigned
    // number.
    const bool aNegative = a.is_number_integer() && !a.is_number_unsigned() && a.get<std::int64_t>() < 0;
    const bool bNegative = b.is_number_integer() && !b.is_number_unsigned() && b.get<std::int64_t>() < 0;
    if (aNegative != bNegative) return false;
    if (aNegative) return a.get<std::int64_t>() == b.get<std::int64_t>();
    return a.get<std::uint64_t>() == b.get<std::uint64_t>();
}

// Equal, or equal once both are rounded to floats.
bool SameNumber(double a, double b) {
    if (a == b) return true;
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined, so such values match only when
    // exactly equal. Written as a negated test, it turns NaN away too.
    if (!(std::abs(a) <= kFloatMax && std::abs(b) <= kFloatMax)) return false;
    return static_cast<float>(a) == static_cast<float>(b);
}

}  // namespace

std::optional<StatePath> StatePath::Parse(std::string_view text, std::string& error) {
    StatePath path;
    path.text_ = std::string(text);
    std::string_view rest = text;
    if (rest.starts_with('/')) rest.remove_prefix(1);
    if (rest.empty()) {
        error = "the path '" + path.text_ + "' is empty";
        return std::nullopt;
    }
    std::string segment;
    // Runs one step past the end so that the last name is stored by the same branch as the others.
    // "store/" therefore fails with an empty name, and "a~1b" becomes the single name "a/b".
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '/') {
            if (segment.empty()) {
                error = "the path '" + path.text_ + "' has an empty name in it";
                return std::nullopt;
            }
            path.segments_.push_back(std::move(segment));
            segment.clear();
            continue;
        }
        if (rest[i] != '~') {
            segment += rest[i];
            continue;
        }
        const char next = i + 1 < rest.size() ? rest[i + 1] : '\0';
        if (next != '0' && next != '1') {
            error = "the path '" + path.text_ + "' has a '~' not followed by 0 or 1";
            return std::nullopt;
        }
        segment += next == '0' ? '~' : '/';
        ++i;
    }
    return path;
}

const engine::Json* StatePath::Find(const engine::Json& dump) const {
    const engine::Json* at = &dump;
    for (const std::string& segment : segments_) {
        // Objects are tried first, so a segment such as "3" is a plain key in an object and an
        // index only in a list. The result points into `dump` and is valid only as long as that
        // is.
        if (at->is_object()) {
            const auto found = at->find(segment);
            if (found == at->end()) return nullptr;
            at = &*found;
        } else if (at->is_array() && IsIndex(segment)) {
            const std::size_t index = std::stoull(segment);
            if (index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else {
            return nullptr;
        }
    }
    return at;
}

bool StateValuesMatch(const engine::Json& expected, const engine::Json& actual) {
    // Numbers are handled before the type test, because 2 and 2.0 have different JSON types and
    // still match.
    if (expected.is_number() && actual.is_number()) {
        if (IsWholeNumber(expected) && IsWholeNumber(actual)) return SameWholeNumber(expected, actual);
        return SameNumber(expected.get<double>(), actual.get<double>());
    }
    if (expected.type() != actual.type()) return false;
    if (expected.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!StateValuesMatch(expected[i], actual[i])) return false;
        }
        return true;
    }
    if (expected.is_object()) {
        // With equal sizes, finding every expected key also shows that `actual` has no extra ones.
        if (expected.size() != actual.size()) return false;
        for (const auto& [key, value] : expected.items()) {
            const auto found = actual.find(key);
            if (found == actual.end() || !StateValuesMatch(value, *found)) return false;
        }
        return true;
    }
    return expected == actual;
}

std::string ShowStateValue(const engine::Json& value) {
    return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace railguard
