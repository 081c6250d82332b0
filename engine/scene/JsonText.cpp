/*
 * Screens outside text for NUL bytes and excess nesting before the JSON library parses it, and
 * turns a parse failure into a plain reason instead of an exception.
 */
#include "engine/scene/JsonText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// How deep lists and objects nest, strings skipped; stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : text) {
        if (inString) {
            // A backslash shields just the next character, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (ch == ']' || ch == '}') {
            // Unmatched closers can take this below zero; the parser then refuses the text.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
std::string JsonProblem(const std::exception& e) {
    std::string message = e.what();
    if (const auto close = message.find("] "); message.starts_with("[json.exception") && close != std::string::npos) {
        message = message.substr(close + 2);
    }
    return message;
}

std::optional<Json> ParseJsonText(std::string_view text, std::string& why) {
    // The parser takes a NUL for the end of input, so whatever follows it would be dropped without
    // an error.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        why = "a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        why = "lists and objects nest more than " + std::to_string(kMaxJsonDepth) + " deep";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        why = JsonProblem(e);
        return std::nullopt;
    }
}

}  // namespace engine
