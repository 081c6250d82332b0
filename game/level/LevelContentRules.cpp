// What level, path and room content must mean, checked with the rest of the content.

#include "game/level/LevelModule.h"

#include <map>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/enemies/EnemiesData.h"
#include "game/level/LevelData.h"
#include "game/level/PathData.h"
#include "game/level/RoomData.h"

namespace {

using engine::Content;
using engine::ContentReport;

// Builds the place of one list element for a report: At("/nodes", 2) gives "/nodes/2". Calls can
// be nested, as in "/nodes/2/pathOptions/0".
std::string At(std::string_view base, std::size_t index) { return std::string(base) + "/" + std::to_string(index); }

// Room flags are stored under the room id, so every room needs its own.
void CheckRoomIds(Content& content, ContentReport& report) {
    // Holds the first room met with each id, so a later one can be reported together with the room
    // it clashes with.
    std::map<std::string, const RoomData*> owners;
    for (const RoomData* room : content.LoadAll<RoomData>()) {
        if (room->roomId.empty()) {
            report.Add(room->path(), "/roomId", "a room needs an id: its saved flags are kept under it");
            // Keeps rooms without an id out of the map; otherwise the second of them would also be
            // reported as sharing an id.
            continue;
        }
        // emplace leaves an existing entry alone, so `owner` stays the first room. Of three rooms
        // with one id, the second and the third are each reported against the first.
        const auto [owner, inserted] = owners.emplace(room->roomId, room);
        if (!inserted) {
            report.Add(room->path(), "/roomId",
                       "room id '" + room->roomId + "' is also the id of " + owner->second->path() +
                           " (rooms with one id share their saved flags)");
        }
    }
}

void CheckPaths(Content& content, ContentReport& report) {
    for (const PathData* path : content.LoadAll<PathData>()) {
        // ValidatePath decides whether a path is bad, and the checks below only find the reason to
        // report. A new rule there needs its own report here, or paths that break it go
        // unmentioned.
        if (path->ValidatePath()) continue;
        if (path->rooms.empty()) report.Add(path->path(), "/rooms", "a path needs at least one room");
        for (std::size_t i = 0; i < path->rooms.size(); ++i) {
            if (!path->rooms[i]) report.Add(path->path(), At("/rooms", i), "empty room entry");
        }
    }
}

// What a node must hold depends on its type: a PathChoice needs its list of paths, and other types
// need a joined room.
void CheckNodes(const LevelData& level, ContentReport& report) {
    for (std::size_t n = 0; n < level.nodes.size(); ++n) {
        const LevelNode& node = level.nodes[n];
        const std::string at = At("/nodes", n);
        if (node.nodeType == NodeType::PathChoice) {
            if (node.pathOptions.empty() || node.pathOptions.size() > 3) {
                report.Add(
                    level.path(), at + "/pathOptions",
                    "a path choice offers one to three paths, this one " + std::to_string(node.pathOptions.size()));
            }
            // Runs even when the count was already reported, so all problems show in one go: four
            // options with the third one empty give two reports, the second at "/pathOptions/2".
            for (std::size_t p = 0; p < node.pathOptions.size(); ++p) {
                if (!node.pathOptions[p]) report.Add(level.path(), At(at + "/pathOptions", p), "empty path entry");
            }
        } else if (!node.joinedRoom) {
            report.Add(level.path(), at + "/joinedRoom",
                       "a " + engine::EnumName(node.nodeType) + " node needs its room");
        }
    }
    if (level.nodes.empty()) report.Add(level.path(), "/nodes", "a level needs at least one node");
}

// DataManager::GetLevel finds a level by its type; the first asset of a type wins.
void CheckLevels(Content& content, ContentReport& report) {
    // Serves twice: during the loop it finds levels that repeat a type, and afterwards it shows
    // which types have no level.
    std::map<eLevel, const LevelData*> byType;
    for (const LevelData* level : content.LoadAll<LevelData>()) {
        CheckNodes(*level, report);
        const auto [owner, inserted] = byType.emplace(level->levelType, level);
        if (!inserted) {
            report.Add(level->path(), "/levelType",
                       "'" + engine::EnumName(level->levelType) + "' is also the levelType of " +
                           owner->second->path() + ", which is the one used");
        }
    }
    // Content without levels is not a game's (the game scene's own references
    // to its levels fail on their own when the files are missing).
    if (byType.empty()) return;
    // Has to wait until all levels are in the map. No asset can be blamed for a missing type, so
    // the report names the data folder instead.
    for (const eLevel type : engine::EnumValues<eLevel>()) {
        if (!byType.contains(type)) {
            report.Add("data/", "/", "no level asset has levelType '" + engine::EnumName(type) + "'");
        }
    }
}

// Every enemy a wave names must be one the catalogue can spawn in that colour.
class WaveEnemyCheck {
public:
    // Keeps a pointer and a reference, not copies, so the catalogue and the report must outlive
    // the checker. The catalogue may be null.
    WaveEnemyCheck(const EnemiesData* catalogue, ContentReport& report) : catalogue_(catalogue), report_(report) {}

    // Looks at each group of each wave, then at the wave's elite and boss. Those two count only
    // when their flag is set, so values left in the fields of a switched-off elite or boss raise
    // no report.
    void Check(const RoomData& room) {
        for (std::size_t w = 0; w < room.waves.size(); ++w) {
            const WaveData& wave = room.waves[w];
            const std::string at = At("/waves", w);
            for (std::size_t e = 0; e < wave.enemies.size(); ++e) {
                const EnemySpawn& spawn = wave.enemies[e];
                Enemy(room, At(at + "/enemies", e), "/enemyVariant", "/enemyColorType", spawn.enemyVariant,
                      spawn.enemyColorType);
            }
            if (wave.hasEliteEnemy) {
                Enemy(room, at, "/eliteEnemyType", "/eliteEnemyColor", wave.eliteEnemyType, wave.eliteEnemyColor);
            }
            if (wave.hasBossEnemy) {
                Enemy(room, at, "/bossEnemyType", "/bossEnemyColor", wave.bossEnemyType, wave.bossEnemyColor);
            }
        }
    }

private:
    // Without a catalogue or an entry there is nothing more to look up, so those two cases return
    // at once. A missing model does not, so one enemy can be reported for both its model and its
    // colour. `at` is the place of the group or wave, and the field name is added to it:
    // "/waves/1/enemies/0" becomes "/waves/1/enemies/0/enemyVariant".
    void Enemy(const RoomData& room, const std::string& at, const char* variantField, const char* colorField,
               EnemyVariant variant, EnemyColorType color) {
        const std::string name = engine::EnumName(variant);
        if (!catalogue_) {
            report_.Add(room.path(), at + variantField, "'" + name + "' cannot spawn: there is no enemy catalogue");
            return;
        }
        const int index = catalogue_->GetResourceIndexFromType(variant);
        // A negative index means no entry. It must be ruled out before the cast below, which would
        // turn -1 into a huge position.
        if (index < 0) {
            report_.Add(room.path(), at + variantField,
                        "the enemy catalogue " + catalogue_->path() + " has no entry named '" + name + "'");
            return;
        }
        const EnemyData& entry = catalogue_->Enemies[static_cast<std::size_t>(index)];
        if (!entry.modelTemplate) {
            report_.Add(room.path(), at + variantField,
                        "'" + name + "' has no model template in " + catalogue_->path() + ", so it never spawns");
        }
        if (!HasColor(entry, color)) {
            report_.Add(
                room.path(), at + colorField,
                "'" + name + "' has no '" + engine::EnumName(color) + "' colour variant in " + catalogue_->path());
        }
    }

    // An entry without definitions has no colours, so each colour asked of it is reported.
    static bool HasColor(const EnemyData& entry, EnemyColorType color) {
        for (const EnemyDefinition& definition : entry.enemyDefinition) {
            if (definition.ColorType == color) return true;
        }
        return false;
    }

    const EnemiesData* catalogue_;
    ContentReport& report_;
};

// Checks against the first catalogue only. With none it passes null and does not skip the check,
// so each enemy the waves use is reported as unable to spawn.
void CheckWaveEnemies(Content& content, ContentReport& report) {
    const auto catalogues = content.LoadAll<EnemiesData>();
    WaveEnemyCheck check(catalogues.empty() ? nullptr : catalogues.front(), report);
    for (const RoomData* room : content.LoadAll<RoomData>()) check.Check(*room);
}

}  // namespace

// Each check loads what it needs, keeps its own maps and only adds to the report, so none depends
// on another having run first.
void RegisterLevelContentRules() {
    engine::ContentRules::Register("room ids", CheckRoomIds);
    engine::ContentRules::Register("paths", CheckPaths);
    engine::ContentRules::Register("levels", CheckLevels);
    engine::ContentRules::Register("wave enemies", CheckWaveEnemies);
}
