#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/flow/eSounds.h"
#include "game/perks/PerkData.h"
#include "game/perks/PerkRarity.h"
#include "game/perks/PerkTargetType.h"
#include "game/perks/PerkType.h"

// The perk catalogue, with the usage and unlock state each perk keeps in the
// stored settings. A perk is found by the first entry named as its value;
// a perk without one answers false, 0 or empty and raises no event.
class PerksData : public engine::DataAsset {
public:
    // Raised inside the call that caused them; each starts with one empty handler.
    static inline engine::StaticEvent<PerkType> OnPerkActivated{[](PerkType) {}};
    static inline engine::StaticEvent<PerkType> OnPerkUnlocked{[](PerkType) {}};

    std::vector<PerkData> allPerks;
    engine::Sprite commonPerkBackgroundImage;
    engine::Sprite finePerkBackgroundImage;
    engine::Sprite rarePerkBackgroundImage;
    engine::Sprite epicPerkBackgroundImage;
    engine::Sprite legendaryPerkBackgroundImage;

    int GetPerkIndexFromType(PerkType type) const;  // -1 when there is no entry

    // ---- usage and unlocking
    void AddPerkUsage(PerkType type, int amount);
    void RemovePerkUsage(PerkType type, int amount);
    void SetPerkUsage(PerkType type, int amount);
    // Raises OnPerkUnlocked when unlocking.
    void SetPerkUnlocked(PerkType type, bool unlocked);
    // Unlocks and raises OnPerkUnlocked.
    bool UnlockPerk(PerkType type);
    // Takes the perk once when it can be used, and then raises OnPerkActivated.
    bool ActivatePerk(PerkType type);
    void ResetAllPerkUsage();  // counts only; unlock flags stay

    // ---- the perk's answers
    bool IsPerkAvailable(PerkType type) const;
    bool IsPerkUnlocked(PerkType type) const;
    int GetRemainingUses(PerkType type) const;
    int GetCurrentUsage(PerkType type) const;
    // Every requested perk is available with at least that many uses left.
    bool CheckMultiplePerksAvailable(const std::map<PerkType, int>& request) const;
    engine::Sprite GetPerkIcon(PerkType type) const;
    eSounds GetPerkSoundFX(PerkType type) const;            // Collectible2 without an entry
    PerkRarity GetPerkRarity(PerkType type) const;          // Common without an entry
    PerkTargetType GetPerkTargetType(PerkType type) const;  // Player without an entry

    // The perk's name as a PerkType; BetterShoes for none or a name that is no value.
    static PerkType GetPerkType(const PerkData* perk);

    // ---- lists, in catalogue order
    std::vector<PerkData>& GetAllPerks() { return allPerks; }
    const std::vector<PerkData>& GetAllPerks() const { return allPerks; }
    std::vector<PerkData*> GetPerksByRarity(PerkRarity rarity);
    std::vector<PerkData*> GetUnlockedPerks();
    std::vector<PerkData*> GetAvailablePerks();
    int GetPerkCountByRarity(PerkRarity rarity) const;
    int GetUnlockedPerkCountByRarity(PerkRarity rarity) const;

    // Empty for a value that is no rarity.
    engine::Sprite GetPerkBackgroundSprite(PerkRarity rarity) const;
    // The first entry named exactly so; null when none is.
    PerkData* FindPerkByName(std::string_view perkName);
    const PerkData* FindPerkByName(std::string_view perkName) const;

private:
    PerkData* Find(PerkType type);
    const PerkData* Find(PerkType type) const;
};
ENGINE_ASSET(PerksData, allPerks, commonPerkBackgroundImage, finePerkBackgroundImage, rarePerkBackgroundImage,
             epicPerkBackgroundImage, legendaryPerkBackgroundImage)
