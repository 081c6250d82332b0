/*
 * Checks SerializedDictionary as a map that keeps insertion order and as a file value stored in
 * two parallel lists, keys and values. Saving and loading go through SaveTo and LoadFrom or
 * through the engine Codec; the bad input tried here must leave the map unchanged, and the Codec
 * also reports an error with its path. The map operations are checked with string keys and with
 * scene object keys, whose targets can disappear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/ReflectFields.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/ePoolItem.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

namespace {

using Scores = SerializedDictionary<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Scores& d) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, value] : d) out.emplace_back(key, value);
    return out;
}

Scores Make(std::vector<std::pair<std::string, int>> entries) {
    Scores d;
    for (auto& [key, value] : entries) d.Set(key, value);
    return d;
}

TEST(SerializedDictionary, SavingListsEveryEntryInInsertionOrderAfterEmptyingTheLists) {
    // The keys are not in alphabetical order, so a map that sorts would fail. The old contents of
    // the two lists below show that SaveTo empties them first.
    const Scores d = Make({{"zeta", 1}, {"alpha", 2}, {"mid", 3}});
    std::vector<std::string> keys{"stale"};
    std::vector<int> values{7, 8};
    d.SaveTo(keys, values);
    EXPECT_THAT(keys, ElementsAre("zeta", "alpha", "mid"));
    EXPECT_THAT(values, ElementsAre(1, 2, 3));

    engine::WriteContext w;
    const engine::Json j = engine::Codec<Scores>::Write(d, w);
    EXPECT_EQ(j, engine::Json::parse(R"({"keys": ["zeta", "alpha", "mid"], "values": [1, 2, 3]})"));
}

TEST(SerializedDictionary, LoadingReplacesTheMapAndARepeatedKeyKeepsItsLaterValue) {
    Scores d = Make({{"old", 9}});
    // The second "a" overwrites 1 with 3 but keeps the first position, and "old" is gone because
    // loading replaces rather than merges.
    ASSERT_TRUE(d.LoadFrom({"a", "b", "a"}, {1, 2, 3}));
    EXPECT_THAT(Entries(d), ElementsAre(Pair("a", 3), Pair("b", 2)));

    engine::ContentReport report;
    engine::ReadContext c("test.json", report);
    Scores read = Make({{"old", 9}});
    engine::Codec<Scores>::Read(engine::Json::parse(R"({"keys": ["x", "y", "x"], "values": [1, 2, 5]})"), read, c);
    EXPECT_TRUE(report.ok());
    EXPECT_THAT(Entries(read), ElementsAre(Pair("x", 5), Pair("y", 2)));
}

TEST(SerializedDictionary, LoadFromListsOfDifferentLengthsChangesNothing) {
    Scores d = Make({{"kept", 1}});
    EXPECT_FALSE(d.LoadFrom({"a", "b"}, {1}));
    EXPECT_THAT(Entries(d), ElementsAre(Pair("kept", 1)));
}

TEST(SerializedDictionary, BadFileFormsAreContentErrorsAtTheirPathAndLeaveTheMapAsItWas) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // A fault of the whole dictionary is reported at /scores, while one in an element adds the
    // list and its index, as in /scores/values/1.
    const Case cases[] = {
        {R"({"keys": ["a", "b"], "values": [1]})", "/scores",
         "'keys' has 2 entries but 'values' has 1; the two lists must be the same length"},
        {R"({"keys": ["a"]})", "/scores", "missing required field 'values'"},
        {R"({"values": [1]})", "/scores", "missing required field 'keys'"},
        {R"({"keys": [], "values": [], "extra": 1})", "/scores/extra", "unknown key 'extra'"},
        {R"({"keys": "a", "values": [1]})", "/scores/keys", "expected a list"},
        {R"({"keys": ["a", "b"], "values": [1, "two"]})", "/scores/values/1", "expected"},
        {R"([1, 2])", "/scores", "expected an object with the lists 'keys' and 'values'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        engine::ContentReport report;
        engine::ReadContext c("pools.json", report);
        Scores d = Make({{"kept", 1}});
        {
            // The path segment lasts as long as this named object, so the inner block keeps
            // "scores" on the path just for the read.
            auto at = c.At("scores");
            engine::Codec<Scores>::Read(engine::Json::parse(k.json), d, c);
        }
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].file, "pools.json");
        EXPECT_EQ(report.errors[0].path, k.path);
        EXPECT_THAT(report.errors[0].message, HasSubstr(k.message));
        // Even when the first value can be read, as in [1, "two"], nothing of it may reach the
        // map.
        EXPECT_THAT(Entries(d), ElementsAre(Pair("kept", 1)));
    }
}

TEST(SerializedDictionary, EnumKeysAreWrittenByNameAndReadBack) {
    SerializedDictionary<ePoolItem, int> d;
    d.Set(ePoolItem::Item, 4);
    engine::WriteContext w;
    const engine::Json j = engine::Codec<decltype(d)>::Write(d, w);
    EXPECT_EQ(j, engine::Json::parse(R"({"keys": ["Item"], "values": [4]})"));

    engine::ContentReport report;
    engine::ReadContext c("test.json", report);
    SerializedDictionary<ePoolItem, int> back;
    engine::Codec<decltype(back)>::Read(j, back, c);
    EXPECT_TRUE(report.ok());
    ASSERT_NE(back.Find(ePoolItem::Item), nullptr);
    EXPECT_EQ(*back.Find(ePoolItem::Item), 4);

    // "Coin" is not a name of the enum, so the read fails at the key. The path starts at /keys
    // because no segment was opened with At.
    engine::Codec<decltype(back)>::Read(engine::Json::parse(R"({"keys": ["Coin"], "values": [1]})"), back, c);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].path, "/keys/0");
}

TEST(SerializedDictionary, SetReplacesInPlaceInsertRefusesAnExistingKeyAndIndexingAddsADefault) {
    Scores d = Make({{"a", 1}, {"b", 2}});
    d.Set("a", 10);
    EXPECT_FALSE(d.Insert("b", 20));
    EXPECT_TRUE(d.Insert("c", 3));
    // Indexing a missing key adds it with 0, so this gives 4; "a" goes from 1 to 10 by Set and to
    // 11 by the increment.
    d["d"] += 4;
    ++d["a"];
    EXPECT_THAT(Entries(d), ElementsAre(Pair("a", 11), Pair("b", 2), Pair("c", 3), Pair("d", 4)));

    int out = -1;
    EXPECT_TRUE(d.TryGetValue("c", out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(d.TryGetValue("zzz", out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(d.Contains("zzz"));
    EXPECT_EQ(d.Find("zzz"), nullptr);
}

TEST(SerializedDictionary, RemovingKeepsTheOrderAndEveryLaterKeyStillFound) {
    Scores d = Make({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_THAT(Entries(d), ElementsAre(Pair("a", 1), Pair("c", 3), Pair("d", 4)));
    // Removing "b" moves "c" and "d" up one place, and a lookup by key must still reach them
    // there.
    for (const auto& [key, value] : Entries(d)) {
        ASSERT_NE(d.Find(key), nullptr) << key;
        EXPECT_EQ(*d.Find(key), value);
    }
    d.Set("b", 5);
    EXPECT_THAT(Entries(d), ElementsAre(Pair("a", 1), Pair("c", 3), Pair("d", 4), Pair("b", 5)));

    // The binding is a copy, but its value part refers to the stored int, so the change reaches
    // the map: 4 becomes 40.
    for (auto [key, value] : d) value *= 10;
    EXPECT_EQ(*d.Find("d"), 40);
    d.Clear();
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.Contains("a"));
}

TEST(SerializedDictionary, SceneObjectKeysCompareByTargetAndAGoneObjectStaysItsOwnKey) {
    engine::Engine engine;
    engine::GameObject& a = engine.scene().CreateObject("a");
    engine::GameObject& b = engine.scene().CreateObject("b");
    engine::GameObject& c = engine.scene().CreateObject("c");
    const engine::Ref<engine::GameObject> aRef = a, bRef = b, cRef = c;

    SerializedDictionary<engine::Ref<engine::GameObject>, int> d;
    d.Set(aRef, 1);
    // A Ref and a raw pointer to the same object are one key: this replaces 1 by 2, and four Sets
    // leave three entries.
    d.Set(&a, 2);
    d.Set(bRef, 3);
    d.Set(cRef, 4);
    EXPECT_EQ(d.size(), 3u);
    EXPECT_EQ(*d.Find(engine::Ref<engine::GameObject>(a)), 2);

    engine::Destroy(a);
    engine::Destroy(b);
    engine.Step();
    ASSERT_FALSE(aRef);
    // Both Refs now test false, yet they must not compare equal to each other or to null, so the
    // comparison cannot rest on whether the target is still there.
    ASSERT_NE(d.Find(aRef), nullptr);
    ASSERT_NE(d.Find(bRef), nullptr);
    EXPECT_EQ(*d.Find(aRef), 2);
    EXPECT_EQ(*d.Find(bRef), 3);
    EXPECT_EQ(d.Find(nullptr), nullptr);
    EXPECT_TRUE(d.Remove(aRef));
    EXPECT_EQ(*d.Find(bRef), 3);
    EXPECT_EQ(*d.Find(cRef), 4);
}

}  // namespace
