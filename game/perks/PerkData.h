#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/flow/eSounds.h"
#include "game/perks/PerkRarity.h"
#include "game/perks/PerkTargetType.h"
#include "game/perks/PerkUsageType.h"

// One perk of the catalogue. How often it was taken this run (its stack level)
// and whether it is unlocked live in the stored settings under keys made from
// `name`; every read goes to the store.
class PerkData {
public:
    engine::Sprite icon;
    std::string name;  // the PerkType value name
    std::string description;
    PerkRarity rarity = PerkRarity::Common;
    PerkUsageType usageType = PerkUsageType::OneTime;
    PerkTargetType taregtType = PerkTargetType::Player;
    std::int32_t maxUsageCount = 1;  // for a Multiple perk
    eSounds activationSoundFX = eSounds::Collectible2;

    // Times taken; 0 when nothing is stored.
    int currentUsageCount() const;
    void setCurrentUsageCount(int count);
    // Up to the cap: maxUsageCount for a Multiple perk, 1 for a OneTime one.
    // A negative amount changes nothing.
    void AddUsage(int amount);
    // Down to 0; a negative amount changes nothing.
    void RemoveUsage(int amount);
    void SetUsage(int amount) { setCurrentUsageCount(amount); }  // unchecked
    void ResetUsage() { setCurrentUsageCount(0); }

    // Unlocked unless the store holds something other than 1.
    bool isUnlocked() const;
    void setIsUnlocked(bool unlocked);

    // Unlocked, and not taken up to its cap.
    bool canUse() const;
    // Takes the perk once when it can be used.
    bool TryUsePerk();
    // OneTime: 1 while usable, else 0. Multiple: what is left below the cap,
    // also while locked.
    int GetRemainingUses() const;

    int UsageCap() const;
    const std::string& UsageKey() const;
    const std::string& UnlockedKey() const;

private:
    // The keys, made again only when `name` changes.
    void RefreshKeys() const;
    mutable std::string keyedName_;
    mutable std::string usageKey_;
    mutable std::string unlockedKey_;
    mutable bool keyed_ = false;
};
ENGINE_RECORD(PerkData, icon, name, description, rarity, usageType, taregtType, maxUsageCount, activationSoundFX)
