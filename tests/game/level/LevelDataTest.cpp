/*
 * Checks the plain data types a level is made of: rooms, paths, room names and icons, enemy
 * spawns, waves, nodes and the progress record. Most tests build a value in memory and ask it
 * questions, or write it out as JSON through the reflected fields and compare the result. A room's
 * completed and current flags are different: they are kept in the engine's SettingsStore under
 * keys made from the room id, so those tests need a living engine, and the ones about saving read
 * the disk too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/scene/ReflectFields.h"
#include "game/level/EnemySpawn.h"
#include "game/level/LevelNode.h"
#include "game/level/LevelProgress.h"
#include "game/level/PathData.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"
#include "game/level/WaveData.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FreshFolder;
using testsupport::OnDisk;
using testsupport::StoredIn;

using Values = std::map<std::string, engine::SettingsStore::Value, std::less<>>;

// Writes a value through its reflected fields, the way to see which members are written and with
// what content. Comparing whole JSON objects also catches a field added to the type and not to the
// test.
template <class T>
engine::Json Written(const T& value) {
    engine::WriteContext context;
    return engine::WriteFields(engine::TypeInfoOf<T>(), &value, context);
}

// ---- RoomData: the two stored flags

TEST(RoomData, ARoomNeverPlayedIsNeitherCompletedNorCurrent) {
    // The room is never handed the engine. Its flag methods find the store of the running engine
    // by themselves, so an engine must exist before they are called.
    engine::Engine engine;
    RoomData room;
    room.roomId = "hall";
    EXPECT_FALSE(room.isRoomCompleted());
    EXPECT_FALSE(room.isCurrentRoom());
    // A getter that stored its default would leave a key here.
    EXPECT_TRUE(engine.Get<engine::SettingsStore>().values().empty()) << "reading writes nothing";
}

TEST(RoomData, EachFlagSetterWritesItsKeyAndSavesAtOnce) {
    struct Case {
        const char* what;
        // Wraps a setter in a function taking the room, so that all four setters run through the
        // same steps.
        std::function<void(RoomData&, bool)> set;
        std::string key;    // the key it writes
        std::string other;  // the other flag's key, left alone
        std::function<bool(const RoomData&)> get;
    };
    // Each flag has two setters, and both must write the same key. The completed flag uses the
    // bare id, hall, and the current flag the id with a suffix, hallCurrentRoom.
    const Case cases[] = {
        {"setIsRoomCompleted", [](RoomData& r, bool v) { r.setIsRoomCompleted(v); }, "hall", "hallCurrentRoom",
         [](const RoomData& r) { return r.isRoomCompleted(); }},
        {"SetRoomCompleted", [](RoomData& r, bool v) { r.SetRoomCompleted(v); }, "hall", "hallCurrentRoom",
         [](const RoomData& r) { return r.isRoomCompleted(); }},
        {"setIsCurrentRoom", [](RoomData& r, bool v) { r.setIsCurrentRoom(v); }, "hallCurrentRoom", "hall",
         [](const RoomData& r) { return r.isCurrentRoom(); }},
        {"SetCurrentRoom", [](RoomData& r, bool v) { r.SetCurrentRoom(v); }, "hallCurrentRoom", "hall",
         [](const RoomData& r) { return r.isCurrentRoom(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new folder for each case: a key left by the previous setter would make the check that
        // the other key is absent fail.
        const fs::path folder = FreshFolder();
        {
            engine::Engine engine(StoredIn(folder));
            RoomData room;
            room.roomId = "hall";

            k.set(room, true);
            // Read while the engine is still running, so the value must have been saved by the
            // setter and not by a shutdown.
            Values saved = OnDisk(folder);
            ASSERT_TRUE(saved.contains(k.key));
            // The comparison covers the type as well as the number: the value has to be held as an
            // int.
            EXPECT_EQ(saved.find(k.key)->second, engine::SettingsStore::Value(1));
            EXPECT_FALSE(saved.contains(k.other));
            EXPECT_TRUE(k.get(room));

            k.set(room, false);
            saved = OnDisk(folder);
            // Clearing a flag writes a 0 and keeps the key; it does not erase the entry.
            ASSERT_TRUE(saved.contains(k.key));
            EXPECT_EQ(saved.find(k.key)->second, engine::SettingsStore::Value(0));
            EXPECT_FALSE(k.get(room));
        }
        fs::remove_all(folder);
    }
}

TEST(RoomData, OnlyAStoredOneReadsAsSet) {
    // 2, -1 and 11 are not zero and still read as not set: the getters compare with 1 and make no
    // truth test.
    for (const int stored : {1, 0, 2, -1, 11}) {
        SCOPED_TRACE(stored);
        engine::Engine engine;
        RoomData room;
        room.roomId = "vault";
        engine.Get<engine::SettingsStore>().SetInt("vault", stored);
        engine.Get<engine::SettingsStore>().SetInt("vaultCurrentRoom", stored);
        EXPECT_EQ(room.isRoomCompleted(), stored == 1);
        EXPECT_EQ(room.isCurrentRoom(), stored == 1);
    }
}

TEST(RoomData, RoomsWithOneIdShareTheirFlags) {
    engine::Engine engine;
    // Separate objects with equal ids stand for one room as far as the flags go, because the id is
    // all that links an object to its stored values.
    RoomData a, b, other;
    a.roomId = b.roomId = "hall";
    // Begins with the same letters as hall, which shows that a key is matched whole and not by its
    // beginning.
    other.roomId = "hall2";

    a.setIsRoomCompleted(true);
    EXPECT_TRUE(b.isRoomCompleted());
    EXPECT_FALSE(b.isCurrentRoom());
    b.setIsCurrentRoom(true);
    EXPECT_TRUE(a.isCurrentRoom());
    EXPECT_FALSE(other.isRoomCompleted());
    EXPECT_FALSE(other.isCurrentRoom());

    // Cleared through the other object than the one that set it; the last write counts, whoever
    // makes it.
    b.setIsRoomCompleted(false);
    EXPECT_FALSE(a.isRoomCompleted());
}

// ---- RoomData: kinds, position, defaults

TEST(RoomData, KindPredicatesFollowTheRoomType) {
    struct Case {
        RoomType type;
        bool combat, repair, lucky, armory;
    };
    // Elite and Boss count as combat rooms. Mystery answers no to all four questions, so code that
    // branches on these predicates needs a case for a room that fits none.
    const Case cases[] = {
        {RoomType::Combat, true, false, false, false}, {RoomType::Elite, true, false, false, false},
        {RoomType::Boss, true, false, false, false},   {RoomType::Repair, false, true, false, false},
        {RoomType::Lucky, false, false, true, false},  {RoomType::Mystery, false, false, false, false},
        {RoomType::Armory, false, false, false, true},
    };
    // Collects the types seen, so a row given twice does not hide one that is missing. A new
    // RoomType fails the size check below until it gets a row.
    std::set<RoomType> covered;
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.type));
        covered.insert(k.type);
        RoomData room;
        room.roomType = k.type;
        EXPECT_EQ(room.IsCombatRoom(), k.combat);
        EXPECT_EQ(room.IsRepairRoom(), k.repair);
        EXPECT_EQ(room.IsLuckyRoom(), k.lucky);
        EXPECT_EQ(room.IsArmoryRoom(), k.armory);
    }
    EXPECT_EQ(covered.size(), engine::EnumValues<RoomType>().size()) << "every room type is in the table";
}

TEST(RoomData, PositionRoundTripsAndIsNotWritten) {
    RoomData room;
    // A new room lies at the origin until a position is set.
    EXPECT_EQ(room.GetRoomPosition(), engine::Vec3(0.0f));
    room.SetRoomPosition({3.5f, -2.0f, 40.0f});
    EXPECT_EQ(room.GetRoomPosition(), engine::Vec3(3.5f, -2.0f, 40.0f));

    std::set<std::string> written;
    const engine::Json json = Written(room);
    for (const auto& [key, value] : json.items()) written.insert(key);
    // The full list of written names, with no position among them. A field added to RoomData's
    // reflection has to be added here too.
    const std::set<std::string> fields = {"roomId",          "roomName",        "roomType",     "roomDifficulty",
                                          "roomIcon",        "waves",           "repairAmount", "armorAmount",
                                          "perkChoiceCount", "availableWeapons"};
    EXPECT_EQ(written, fields);
}

TEST(RoomData, Defaults) {
    const RoomData room;
    EXPECT_EQ(room.repairAmount, 50.0f);
    EXPECT_EQ(room.armorAmount, 0.0f);
    EXPECT_EQ(room.perkChoiceCount, 3);
    EXPECT_EQ(room.roomType, RoomType::Combat);
    EXPECT_EQ(room.roomDifficulty, eDifficulty::Easy);
    EXPECT_TRUE(room.waves.empty());
}

// ---- PathData

TEST(PathData, ValidatePathWantsRoomsAndNoEmptyEntry) {
    const auto first = std::make_unique<RoomData>();
    const auto second = std::make_unique<RoomData>();
    // Kept apart from the other two because it is destroyed before the checks run.
    auto gone = std::make_unique<RoomData>();
    // Taken while the room is alive. After the reset it is a reference that was once set but whose
    // room is gone, which ValidatePath must treat like an empty entry.
    const engine::AssetRef<RoomData> goneRef = gone.get();
    gone.reset();

    struct Case {
        const char* what;
        std::vector<engine::AssetRef<RoomData>> rooms;
        bool valid;
    };
    // A path is valid when it has at least one room and each entry still leads to one. A single
    // bad entry spoils it wherever it stands, while the same room twice is allowed.
    const Case cases[] = {
        {"no rooms", {}, false},
        {"one room", {first.get()}, true},
        {"two rooms", {first.get(), second.get()}, true},
        {"one room twice", {first.get(), first.get()}, true},
        {"a null entry", {first.get(), nullptr}, false},
        {"an unset entry first", {engine::AssetRef<RoomData>(), second.get()}, false},
        {"a destroyed room", {first.get(), goneRef, second.get()}, false},
        {"only a destroyed room", {goneRef}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PathData path;
        path.rooms = k.rooms;
        EXPECT_EQ(path.ValidatePath(), k.valid);
    }
}

TEST(PathData, Defaults) {
    const PathData path;
    EXPECT_EQ(path.pathDifficulty, 1.0f);
    EXPECT_TRUE(path.rooms.empty());
}

// ---- RoomDefinition

TEST(RoomDefinition, TheFirstIdentityOfATypeGivesNameAndIcon) {
    RoomDefinition definition;
    // Boss is listed twice to show that the earlier entry wins for both name and icon. Lucky has
    // an entry without a picture, and Combat and Armory have no entry at all.
    definition.RoomIdentities = {
        {RoomType::Boss, "Boss Car", engine::Picture("icons/boss.png")},
        {RoomType::Repair, "Workshop", engine::Picture("icons/repair.png")},
        {RoomType::Boss, "Second Boss", engine::Picture("icons/boss2.png")},
        {RoomType::Lucky, "Lucky", engine::Picture()},
    };
    struct Case {
        RoomType type;
        std::string name;
        std::string icon;
    };
    // A type without an entry gives an empty name and an empty icon instead of an error. By its
    // icon alone it cannot be told from Lucky, whose entry has no picture.
    const Case cases[] = {
        {RoomType::Boss, "Boss Car", "icons/boss.png"},
        {RoomType::Repair, "Workshop", "icons/repair.png"},
        {RoomType::Lucky, "Lucky", ""},
        {RoomType::Combat, "", ""},
        {RoomType::Armory, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.type));
        EXPECT_EQ(definition.GetRoomName(k.type), k.name);
        EXPECT_EQ(definition.GetRoomIcon(k.type).path(), k.icon);
    }
    // A definition without any entries must answer in the same way.
    EXPECT_EQ(RoomDefinition().GetRoomName(RoomType::Combat), "");
    EXPECT_FALSE(RoomDefinition().GetRoomIcon(RoomType::Combat));
}

// ---- EnemySpawn and WaveData

TEST(EnemySpawn, IsEliteExactlyForElite) {
    // Walks over the whole enum, so an EnemyType added later is checked without a change here.
    for (const EnemyType type : engine::EnumValues<EnemyType>()) {
        SCOPED_TRACE(engine::EnumName(type));
        EnemySpawn spawn;
        spawn.enemyType = type;
        EXPECT_EQ(spawn.isElite(), type == EnemyType::Elite);
    }
}

// Turning elite off does not bring back an earlier type. Whatever the spawn was before, even
// something other than Elite, it becomes Normal, so a caller who wants to keep another type must
// not call this with false.
TEST(EnemySpawn, SetIsEliteMakesItEliteOrNormal) {
    for (const EnemyType type : engine::EnumValues<EnemyType>()) {
        SCOPED_TRACE(engine::EnumName(type));
        EnemySpawn spawn;
        spawn.enemyType = type;
        spawn.setIsElite(true);
        EXPECT_EQ(spawn.enemyType, EnemyType::Elite);
        EXPECT_TRUE(spawn.isElite());

        // Set again because the call with true has already overwritten it.
        spawn.enemyType = type;
        spawn.setIsElite(false);
        EXPECT_EQ(spawn.enemyType, EnemyType::Normal);
        EXPECT_FALSE(spawn.isElite());
    }
}

TEST(EnemySpawn, Defaults) {
    const EnemySpawn spawn;
    EXPECT_EQ(spawn.count, 0);
    EXPECT_EQ(spawn.spawnDelay, 1.0f);
    EXPECT_EQ(spawn.enemyType, EnemyType::Normal);
}

TEST(WaveData, Defaults) {
    const WaveData wave;
    EXPECT_EQ(wave.timeBetweenWaves, 5.0f);
    EXPECT_FALSE(wave.hasEliteEnemy);
    EXPECT_FALSE(wave.hasBossEnemy);
    EXPECT_TRUE(wave.enemies.empty());
}

// ---- LevelProgress

// The fields of a progress at the start of a level.
const engine::Json kResetProgress = {
    {"currentNodeIndex", 0},
    {"selectedPathIndex", -1},
    {"currentRoomIndex", -2},
    {"currentNodeName", ""},
    {"currentNodeType", "PathChoice"},
    {"currentPathName", ""},
    {"currentRoomName", ""},
    {"currentPositionDescription", ""},
    {"isInRoom", false},
    {"isAtStartPoint", true},
    {"isAtEndPoint", false},
    {"canProgress", false},
    {"levelCompleted", false},
};

// Compared as a whole, so a newly written field must also be entered in kResetProgress. There a
// room index of -2 means the start point and a path index of -1 means no choice, since 0 would
// already name the first room or path.
TEST(LevelProgress, ANewOneIsReset) { EXPECT_EQ(Written(LevelProgress()), kResetProgress); }

TEST(LevelProgress, ResetRestoresEveryField) {
    // Each field gets a value that differs from its reset value; one left at its default could be
    // forgotten by Reset without this test noticing.
    LevelProgress progress;
    progress.currentNodeIndex = 3;
    progress.selectedPathIndex = 1;
    progress.currentRoomIndex = 2;
    progress.currentNodeName = "node";
    progress.currentNodeType = NodeType::BossRoom;
    progress.currentPathName = "path";
    progress.currentRoomName = "room";
    progress.currentPositionDescription = "in the room";
    progress.isInRoom = true;
    progress.isAtStartPoint = false;
    progress.isAtEndPoint = true;
    progress.canProgress = true;
    progress.levelCompleted = true;
    const engine::Json changed = Written(progress);
    // Guards the test itself: the loop below runs over the expected keys only, and the size check
    // makes sure the record has no written field beyond them.
    ASSERT_EQ(changed.size(), kResetProgress.size());
    for (const auto& [key, value] : kResetProgress.items()) {
        EXPECT_NE(changed[key], value) << key << " was not changed";
    }

    // Works on the used record in place, so anything Reset skipped would keep the value given
    // above.
    progress.Reset();
    EXPECT_EQ(Written(progress), kResetProgress);
}

// ---- LevelNode

TEST(LevelNode, TheConstructorSetsIdNameAndType) {
    // The type is stored as given for each NodeType. Even a type that calls for a joined room
    // starts without one, and filling it in is left to the caller.
    for (const NodeType type : engine::EnumValues<NodeType>()) {
        SCOPED_TRACE(engine::EnumName(type));
        const LevelNode node("node_2", "Crossing", type);
        EXPECT_EQ(node.nodeId, "node_2");
        EXPECT_EQ(node.nodeName, "Crossing");
        EXPECT_EQ(node.nodeType, type);
        EXPECT_TRUE(node.pathOptions.empty());
        EXPECT_FALSE(node.joinedRoom);
    }
    // Without arguments a node is a nameless PathChoice with no options yet.
    const LevelNode plain;
    EXPECT_EQ(plain.nodeId, "");
    EXPECT_EQ(plain.nodeName, "");
    EXPECT_EQ(plain.nodeType, NodeType::PathChoice);
    EXPECT_TRUE(plain.pathOptions.empty());
}

}  // namespace
