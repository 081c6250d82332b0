/*
 * Looks perks up in the allPerks list and passes reads and changes on to the entry found. The
 * calls by PerkType rest on GetPerkIndexFromType, which turns the value into its name and searches
 * for that name; the list queries walk the entries themselves. Events go out after the call on the
 * entry has been made. The pointers handed out point into allPerks, so adding or removing entries
 * can leave them dangling.
 */
#include "game/perks/PerksData.h"

#include "engine/runtime/StoredSettings.h"

int PerksData::GetPerkIndexFromType(PerkType type) const {
    const std::string* name = engine::EnumInfoOf<PerkType>().NameOf(static_cast<long long>(type));
    // A number cast to PerkType that is none of its values has no name.
    if (!name) return -1;
    for (std::size_t i = 0; i < allPerks.size(); ++i) {
        if (allPerks[i].name == *name) return static_cast<int>(i);
    }
    return -1;
}

const PerkData* PerksData::Find(PerkType type) const {
    const int index = GetPerkIndexFromType(type);
    return index < 0 ? nullptr : &allPerks[static_cast<std::size_t>(index)];
}

PerkData* PerksData::Find(PerkType type) {
    // Adds const to share one search, then takes it off again; the object isn't const here, so
    // writing through the result is allowed.
    return const_cast<PerkData*>(static_cast<const PerksData*>(this)->Find(type));
}

void PerksData::AddPerkUsage(PerkType type, int amount) {
    if (PerkData* perk = Find(type)) perk->AddUsage(amount);
}

void PerksData::RemovePerkUsage(PerkType type, int amount) {
    if (PerkData* perk = Find(type)) perk->RemoveUsage(amount);
}

void PerksData::SetPerkUsage(PerkType type, int amount) {
    if (PerkData* perk = Find(type)) perk->SetUsage(amount);
}

void PerksData::SetPerkUnlocked(PerkType type, bool unlocked) {
    PerkData* perk = Find(type);
    if (!perk) return;
    perk->setIsUnlocked(unlocked);
    // Raised on each unlocking call, even if the perk was unlocked before; locking raises nothing.
    if (unlocked) OnPerkUnlocked.Raise(type);
}

// True means the entry exists, not that it was locked before.
bool PerksData::UnlockPerk(PerkType type) {
    PerkData* perk = Find(type);
    if (!perk) return false;
    perk->setIsUnlocked(true);
    OnPerkUnlocked.Raise(type);
    return true;
}

bool PerksData::ActivatePerk(PerkType type) {
    PerkData* perk = Find(type);
    // TryUsePerk both tests and takes the use, so it must run no more than once per activation.
    if (!perk || !perk->TryUsePerk()) return false;
    OnPerkActivated.Raise(type);
    return true;
}

void PerksData::ResetAllPerkUsage() {
    // Needs its name: an unnamed temporary would be destroyed before the loop, while this one
    // lasts until the counts are reset.
    const engine::StoredSettings::Batch together;
    for (PerkData& perk : allPerks) perk.ResetUsage();
}

bool PerksData::IsPerkAvailable(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk && perk->canUse();
}

bool PerksData::IsPerkUnlocked(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk && perk->isUnlocked();
}

int PerksData::GetRemainingUses(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->GetRemainingUses() : 0;
}

int PerksData::GetCurrentUsage(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->currentUsageCount() : 0;
}

// Each perk is judged by itself: asking for 2 uses of a perk with 1 left fails the whole request,
// and an empty request passes. A count of 0 still needs the perk to be available.
bool PerksData::CheckMultiplePerksAvailable(const std::map<PerkType, int>& request) const {
    for (const auto& [type, uses] : request) {
        if (!IsPerkAvailable(type) || GetRemainingUses(type) < uses) return false;
    }
    return true;
}

engine::Sprite PerksData::GetPerkIcon(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->icon : engine::Sprite();
}

eSounds PerksData::GetPerkSoundFX(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->activationSoundFX : eSounds::Collectible2;
}

PerkRarity PerksData::GetPerkRarity(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->rarity : PerkRarity::Common;
}

PerkTargetType PerksData::GetPerkTargetType(PerkType type) const {
    const PerkData* perk = Find(type);
    return perk ? perk->taregtType : PerkTargetType::Player;
}

PerkType PerksData::GetPerkType(const PerkData* perk) {
    if (!perk) return PerkType::BetterShoes;
    // The result alone can't tell this fallback from a real BetterShoes entry; compare the name
    // where that matters.
    return engine::EnumFromName<PerkType>(perk->name).value_or(PerkType::BetterShoes);
}

std::vector<PerkData*> PerksData::GetPerksByRarity(PerkRarity rarity) {
    std::vector<PerkData*> perks;
    for (PerkData& perk : allPerks) {
        if (perk.rarity == rarity) perks.push_back(&perk);
    }
    return perks;
}

std::vector<PerkData*> PerksData::GetUnlockedPerks() {
    std::vector<PerkData*> perks;
    for (PerkData& perk : allPerks) {
        if (perk.isUnlocked()) perks.push_back(&perk);
    }
    return perks;
}

// The vector is the caller's own, so PerkSelectionScreen can erase drawn perks from it without
// touching the catalogue.
std::vector<PerkData*> PerksData::GetAvailablePerks() {
    std::vector<PerkData*> perks;
    for (PerkData& perk : allPerks) {
        if (perk.canUse()) perks.push_back(&perk);
    }
    return perks;
}

int PerksData::GetPerkCountByRarity(PerkRarity rarity) const {
    int count = 0;
    for (const PerkData& perk : allPerks) count += perk.rarity == rarity ? 1 : 0;
    return count;
}

int PerksData::GetUnlockedPerkCountByRarity(PerkRarity rarity) const {
    int count = 0;
    for (const PerkData& perk : allPerks) count += perk.rarity == rarity && perk.isUnlocked() ? 1 : 0;
    return count;
}

engine::Sprite PerksData::GetPerkBackgroundSprite(PerkRarity rarity) const {
    switch (rarity) {
        case PerkRarity::Common: return commonPerkBackgroundImage;
        case PerkRarity::Fine: return finePerkBackgroundImage;
        case PerkRarity::Rare: return rarePerkBackgroundImage;
        case PerkRarity::Epic: return epicPerkBackgroundImage;
        case PerkRarity::Legendary: return legendaryPerkBackgroundImage;
    }
    // Reached for a number outside the enum. As the switch has no default case, compilers can warn
    // when a new rarity is not handled.
    return {};
}

const PerkData* PerksData::FindPerkByName(std::string_view perkName) const {
    for (const PerkData& perk : allPerks) {
        if (perk.name == perkName) return &perk;
    }
    return nullptr;
}

PerkData* PerksData::FindPerkByName(std::string_view perkName) {
    return const_cast<PerkData*>(static_cast<const PerksData*>(this)->FindPerkByName(perkName));
}
