/*
 * Compares the keys given by StoredKeys, both the fixed ones and those built from an id or a name,
 * with their literal spellings. One table pairs each key with its expected text and a single loop
 * checks the pairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/StoredKeys.h"

namespace {

// Saved progress is found again only under the very same spelling.
TEST(StoredKeys, EveryKeyIsSpelledAsTheSavesHaveIt) {
    // Both sides are std::string, so that fixed keys and keys built at run time fit in one table.
    struct Case {
        std::string key;
        std::string spelling;
    };
    // The spellings follow no single pattern: TrapCount_Mine has an underscore,
    // ResourceAmountCoins has none, resourceUnlockedSteel starts in lower case and
    // ShotgunisUnlocked puts the name first. Making them uniform would leave values stored under
    // the old spelling unread. RoomCompleted gives the bare room id, so a room whose id equals
    // another key would share that key's value.
    const Case cases[] = {
        {std::string(StoredKeys::CurrentGameLevel), "CurrentGameLevel"},
        {std::string(StoredKeys::CurrentLevel), "CurrentLevel"},
        {std::string(StoredKeys::HighScoreLevel), "HighScoreLevel"},
        {std::string(StoredKeys::CurrentWeapon), "CurrentWeapon"},
        {std::string(StoredKeys::SoundOn), "_SoundOn"},
        {std::string(StoredKeys::HapticsOn), "_HapticsOn"},
        {std::string(StoredKeys::TutoMine), "TutoMine"},
        {StoredKeys::RoomCompleted("room_3"), "room_3"},
        {StoredKeys::RoomIsCurrent("room_3"), "room_3CurrentRoom"},
        {StoredKeys::UpgradeUnlocked("armor"), "UpgradeProperty_armor_Unlocked"},
        {StoredKeys::UpgradeCurrentLevel("armor"), "UpgradeProperty_armor_CurrentLevel"},
        {StoredKeys::UpgradeMaxLevel("armor"), "UpgradeProperty_armor_MaxLevel"},
        {StoredKeys::UpgradeLastTime("armor"), "UpgradeProperty_armor_LastUpgradeTime"},
        {StoredKeys::Kills("Walker"), "Kills_Walker"},
        {StoredKeys::ColorKills("Walker", "Red"), "ColorKills_Walker_Red"},
        {StoredKeys::PerkUsage("Magnet"), "PerkUsage_Magnet"},
        {StoredKeys::PerkUnlocked("Magnet"), "PerkUnlocked_Magnet"},
        {StoredKeys::ResourceAmount("Coins"), "ResourceAmountCoins"},
        {StoredKeys::ResourceUnlocked("Steel"), "resourceUnlockedSteel"},
        {StoredKeys::WeaponUnlocked("Shotgun"), "ShotgunisUnlocked"},
        {StoredKeys::TrapCount("Mine"), "TrapCount_Mine"},
        {StoredKeys::TrapLevel("Mine"), "TrapLevel_Mine"},
        {StoredKeys::MenuUnlocked("Shop"), "MenuUnlockedShop"},
    };
    for (const Case& k : cases) EXPECT_EQ(k.key, k.spelling);
}

}  // namespace
