/*
 * Runs the content check over small fixture folders and compares its report with the problems
 * planted there. An engine is pointed at one folder, Content::CheckAll gathers the errors, and
 * each error is matched by file, by path inside the file and by a part of its message. The last
 * test covers the registry of rules itself, which outlives any single engine, so what it registers
 * stays in force for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "engine/runtime/Engine.h"

namespace {

// The fixture root is a string macro set by the build; folder names one set of content below its
// rules directory, and the engine takes that set as its assets root.
engine::EngineOptions WithContent(const std::string& folder) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rules/" + folder;
    return options;
}

// Puts each error on a line of its own, so that a failed expectation shows the whole report. An
// empty report gives an empty string.
std::string Describe(const engine::ContentReport& report) {
    std::string text;
    for (const engine::ContentError& error : report.errors) text += "\n  " + error.ToString();
    return text;
}

struct Expected {
    std::string file;
    std::string path;
    std::string message;  // part of the message
};

// File and path must match exactly, while the message only has to contain the expected text. That
// lets the table leave out the changing or less interesting parts of a message.
bool Has(const engine::ContentReport& report, const Expected& expected) {
    for (const engine::ContentError& error : report.errors) {
        if (error.file == expected.file && error.path == expected.path &&
            error.message.find(expected.message) != std::string::npos)
            return true;
    }
    return false;
}

TEST(ContentRules, CheckAllReportsWhatTheContentMeansWrongly) {
    struct Case {
        std::string fixture;
        std::vector<Expected> errors;  // every problem the check must find, and no other
    };
    // Numbers in the paths count from 0, so /nodes/1 is a level's second node. The levels set
    // tries both ends of the one-to-three rule, with 0 and with 4 paths. Where two files clash,
    // the error is expected on one of them and its message names the other, as with the room id
    // 'hall' in B.json and A.json.
    const Case cases[] = {
        {"good", {}},
        {"levels",
         {
             {"data/rooms/B.json", "/roomId", "room id 'hall' is also the id of data/rooms/A.json"},
             {"data/rooms/C.json", "/roomId", "a room needs an id"},
             {"data/paths/Empty.json", "/rooms", "a path needs at least one room"},
             {"data/paths/Gap.json", "/rooms/1", "empty room entry"},
             {"data/levels/Level1.json", "/nodes/0/pathOptions", "one to three paths, this one 0"},
             {"data/levels/Level1.json", "/nodes/1/joinedRoom", "a JoinedRoom node needs its room"},
             {"data/levels/Level2.json", "/nodes/0/pathOptions", "one to three paths, this one 4"},
             {"data/levels/Level2.json", "/nodes/1/joinedRoom", "a BossRoom node needs its room"},
             {"data/levels/Level2.json", "/nodes/2/pathOptions/1", "empty path entry"},
             {"data/levels/Level2Again.json", "/nodes", "a level needs at least one node"},
             {"data/levels/Level2Again.json", "/levelType",
              "'Level2' is also the levelType of data/levels/Level2.json"},
         }},
        {"one-level",
         {
             {"data/", "/", "no level asset has levelType 'Level2'"},
             {"data/rooms/Room.json", "/waves/0/enemies/0/enemyVariant",
              "'Zombie_Basic' cannot spawn: there is no enemy catalogue"},
         }},
        {"enemies",
         {
             {"data/enemies/EnemiesData.json", "/Enemies/0/name", "'zombie_basic' is not an EnemyVariant name"},
             {"data/enemies/EnemiesData.json", "/Enemies/2/enemyDefinition", "at least one colour variant"},
             {"data/enemies/EnemiesData.json", "/Enemies/3/name", "'Zombie_Melee' is also the name of entry 1"},
             {"data/enemies/EnemiesData.json", "/fields/DefaultEnemyMaterial", "no material asset 'materials/enemy_default.mat'"},
             {"data/enemies/EnemiesData.json", "/fields/Enemies/5/BaseTexture", "no picture 'textures/brute.png'"},
             {"data/enemies/EnemiesData.json", "/fields/Enemies/5/enemyDefinition/1/customMaterial",
              "no material asset 'data/materials/Gold.json'"},
             {"data/enemies/EnemiesData.json", "/fields/Enemies/5/enemyDefinition/1/texture", "no picture 'textures/gold.png'"},
             {"data/rooms/Waves.json", "/waves/0/enemies/0/enemyVariant",
              "data/enemies/EnemiesData.json has no entry named 'Zombie_Basic'"},
             {"data/rooms/Waves.json", "/waves/0/enemies/1/enemyColorType",
              "'Zombie_Melee' has no 'Gold' colour variant"},
             {"data/rooms/Waves.json", "/waves/0/enemies/2/enemyVariant", "'Zombie_Shooter' has no model template"},
             {"data/rooms/Waves.json", "/waves/1/eliteEnemyType", "has no entry named 'Zombie_Leaper'"},
             {"data/rooms/Waves.json", "/waves/1/bossEnemyColor", "'Zombie_Brute' has no 'Diamond' colour variant"},
             // Wave 2 names the same enemies with its elite and boss switched off: not checked.
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fixture);
        // Each fixture gets its own engine, so content loaded for one set cannot reach the check
        // of the next.
        engine::Engine engine(WithContent(k.fixture));
        ASSERT_NE(engine.Find<engine::Content>(), nullptr);
        const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
        // This direction finds problems that the check missed.
        for (const Expected& expected : k.errors) {
            EXPECT_TRUE(Has(report, expected)) << expected.file << ": " << expected.path << ": ..." << expected.message
                                               << "... not in" << Describe(report);
        }
        // This direction finds problems that were not expected. The enemies set lists 12, so a
        // thirteenth error fails here even though each listed one was found, and the report
        // printed with the failure shows which it is.
        EXPECT_EQ(report.errors.size(), k.errors.size()) << Describe(report);
    }
}

// Counts of the probe rules' runs; static, so no rule left registered points at a finished test.
int firstProbeRuns = 0;
int secondProbeRuns = 0;

TEST(ContentRules, ARuleRegisteredAgainUnderItsNameReplacesTheOldOne) {
    // The counters are static and keep their values if the tests are repeated in one process, so
    // they start from 0 here.
    firstProbeRuns = secondProbeRuns = 0;
    engine::ContentRules::Register("test probe", [](engine::Content&, engine::ContentReport& report) {
        ++firstProbeRuns;
        report.Add("probe.json", "/", "first probe");
    });
    // The same name as above with another body: this must take the place of the first rule, not
    // join it.
    engine::ContentRules::Register("test probe", [](engine::Content&, engine::ContentReport& report) {
        ++secondProbeRuns;
        report.Add("probe.json", "/", "second probe");
    });

    // The good set yields no errors of its own, so whatever the report holds comes from the probe.
    engine::Engine engine(WithContent("good"));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    // Leave a harmless rule behind for the tests that run after this one.
    engine::ContentRules::Register("test probe", [](engine::Content&, engine::ContentReport&) {});

    // Had both rules been kept, each counter would be 1 and the report would hold two errors.
    EXPECT_EQ(firstProbeRuns, 0);
    EXPECT_EQ(secondProbeRuns, 1);
    ASSERT_EQ(report.errors.size(), 1u) << Describe(report);
    EXPECT_EQ(report.errors[0].file, "probe.json");
    EXPECT_EQ(report.errors[0].message, "second probe");
}

}  // namespace
