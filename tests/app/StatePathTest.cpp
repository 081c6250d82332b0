/*
 * Checks how StatePath turns a text into a path and looks it up in a JSON dump, and how
 * StateValuesMatch compares an expected value with one read back. A path must parse before Find
 * can be called on it, and Find answers with a pointer, null when nothing is there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StatePath.h"

namespace {

using engine::Json;
using railguard::StatePath;

const Json kDump = Json::parse(R"({
    "gameState": "Playing",
    "store": {"CurrentGameLevel": 2, "Speed": 0.1, "a/b": 1, "x~y": 2},
    "enemies": [{"hp": 10}, {"hp": 0}]
})");

// The leading slash is optional, and ~1 stands for a slash and ~0 for a tilde inside a key. A list
// takes an index without leading zeros, so 01 finds nothing, and a step below a plain number finds
// nothing either.
TEST(StatePath, FindsObjectKeysListIndexesAndEscapedNames) {
    struct Case {
        const char* path;
        Json expected;  // null: nothing there
    };
    const Case cases[] = {
        {"gameState", "Playing"},
        {"/store/CurrentGameLevel", 2},
        {"store/a~1b", 1},
        {"store/x~0y", 2},
        {"enemies/1/hp", 0},
        {"enemies/2/hp", nullptr},
        {"enemies/01/hp", nullptr},
        {"enemies/hp", nullptr},
        {"store/CurrentGameLevel/deeper", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const auto path = StatePath::Parse(c.path, error);
        ASSERT_TRUE(path) << error;
        const Json* found = path->Find(kDump);
        if (c.expected.is_null()) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.expected);
        }
    }
}

// Empty paths, empty steps and a tilde not followed by 0 or 1 are refused at parse time, whereas a
// well-formed path to a missing key parses and only Find comes back empty.
TEST(StatePath, MalformedPathsSayWhy) {
    for (const char* text : {"", "/", "store//x", "store/", "store/a~2", "store/a~"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(StatePath::Parse(text, error));
        EXPECT_NE(error.find("the path"), std::string::npos) << error;
    }
}

// The float 0.1f widens to about 0.1000000015 and must still match 0.1, while -1 must not match
// 4294967295, its 32-bit unsigned twin. Keys may come in another order but none may be extra; list
// order counts.
TEST(StatePath, ValuesMatchByMeaningNotBySpelling) {
    struct Case {
        Json expected, actual;
        bool match;
    };
    const Case cases[] = {
        {2, 2, true},
        {2, 2.0, true},
        {2, 3, false},
        {-1, 4294967295u, false},
        {0.1, static_cast<double>(0.1f), true},  // a stored float read back
        {0.1, 0.2, false},
        {"2", 2, false},
        {true, 1, false},
        {nullptr, nullptr, true},
        {Json::parse(R"({"a":1,"b":[1,2]})"), Json::parse(R"({"b":[1,2.0],"a":1})"), true},
        {Json::parse(R"({"a":1})"), Json::parse(R"({"a":1,"b":2})"), false},
        {Json::parse("[1,2]"), Json::parse("[2,1]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.dump() + " vs " + c.actual.dump());
        EXPECT_EQ(railguard::StateValuesMatch(c.expected, c.actual), c.match);
    }
}

}  // namespace
