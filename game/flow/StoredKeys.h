/*
 * Builds the strings under which values are kept: fixed constants, and functions that join fixed
 * text with a name. The spelling is part of the saved data, uneven underscores and capitals
 * included, so changing it leaves values stored under the old key unread. The functions do not
 * check the names they are given.
 */
#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the stored settings. Keys made of fixed text and
// a name take the name as written in content or as an enumeration value's
// name (engine::EnumName).
namespace StoredKeys {

inline constexpr std::string_view CurrentGameLevel = "CurrentGameLevel";  // completed levels + 1
inline constexpr std::string_view CurrentLevel = "CurrentLevel";          // player's experience level
inline constexpr std::string_view HighScoreLevel = "HighScoreLevel";      // highest experience level
inline constexpr std::string_view CurrentWeapon = "CurrentWeapon";        // eWeapon equipped
inline constexpr std::string_view SoundOn = "_SoundOn";
inline constexpr std::string_view HapticsOn = "_HapticsOn";
inline constexpr std::string_view TutoMine = "TutoMine";

// Puts nothing between the parts, so callers supply their own underscores. Parts left out are
// empty and add nothing, and reserving the total first keeps the appends from reallocating.
inline std::string Join(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size() + d.size());
    key.append(a).append(b).append(c).append(d);
    return key;
}

// Room completed (1/0) and "this is the current room" (1/0).
inline std::string RoomCompleted(std::string_view roomId) { return std::string(roomId); }
// The id comes first here: room "r1" uses "r1CurrentRoom" for this flag and plain "r1" for
// completion. Rooms with the same id would therefore share both.
inline std::string RoomIsCurrent(std::string_view roomId) { return Join(roomId, "CurrentRoom"); }

// The four upgrade keys differ only in their ending; the id "axe" gives
// "UpgradeProperty_axe_Unlocked" here.
inline std::string UpgradeUnlocked(std::string_view uniqueId) {
    return Join("UpgradeProperty_", uniqueId, "_Unlocked");
}
inline std::string UpgradeCurrentLevel(std::string_view uniqueId) {
    return Join("UpgradeProperty_", uniqueId, "_CurrentLevel");
}
inline std::string UpgradeMaxLevel(std::string_view uniqueId) {
    return Join("UpgradeProperty_", uniqueId, "_MaxLevel");
}
inline std::string UpgradeLastTime(std::string_view uniqueId) {
    return Join("UpgradeProperty_", uniqueId, "_LastUpgradeTime");
}

inline std::string Kills(std::string_view variant) { return Join("Kills_", variant); }
// The order of the arguments matters: variant, then colour, as in "ColorKills_Zombie_Basic_Type1".
// Swapped arguments would count under another key.
inline std::string ColorKills(std::string_view variant, std::string_view color) {
    return Join("ColorKills_", variant, "_", color);
}

inline std::string PerkUsage(std::string_view perkName) { return Join("PerkUsage_", perkName); }
inline std::string PerkUnlocked(std::string_view perkName) { return Join("PerkUnlocked_", perkName); }

// Has no underscore before the name, unlike the perk and trap keys: "Gold" gives
// "ResourceAmountGold".
inline std::string ResourceAmount(std::string_view resourceName) { return Join("ResourceAmount", resourceName); }
inline std::string ResourceUnlocked(std::string_view resourceType) { return Join("resourceUnlocked", resourceType); }

// The name leads and the fixed text follows with a small i: "Bow" gives "BowisUnlocked".
inline std::string WeaponUnlocked(std::string_view weapon) { return Join(weapon, "isUnlocked"); }

inline std::string TrapCount(std::string_view trapType) { return Join("TrapCount_", trapType); }
inline std::string TrapLevel(std::string_view trapType) { return Join("TrapLevel_", trapType); }

inline std::string MenuUnlocked(std::string_view menuType) { return Join("MenuUnlocked", menuType); }

}  // namespace StoredKeys
