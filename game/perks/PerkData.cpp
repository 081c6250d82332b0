/*
 * Answers how often a perk was taken, whether it is unlocked and whether it can be taken again.
 * The object holds no count of its own, so two copies with the same name share one state.
 * AddUsage, RemoveUsage and TryUsePerk keep the count in range, while the plain setter writes what
 * it is given.
 */
#include "game/perks/PerkData.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

void PerkData::RefreshKeys() const {
    // keyed_ tells "no keys yet" from an empty name, which would otherwise match the empty
    // keyedName_ and leave the keys unmade.
    if (keyed_ && keyedName_ == name) return;
    keyedName_ = name;
    usageKey_ = StoredKeys::PerkUsage(name);
    unlockedKey_ = StoredKeys::PerkUnlocked(name);
    keyed_ = true;
}

const std::string& PerkData::UsageKey() const {
    RefreshKeys();
    return usageKey_;
}

const std::string& PerkData::UnlockedKey() const {
    RefreshKeys();
    return unlockedKey_;
}

int PerkData::currentUsageCount() const { return StoredSettings::GetInt(UsageKey(), 0); }

void PerkData::setCurrentUsageCount(int count) { StoredSettings::SetInt(UsageKey(), count); }

int PerkData::UsageCap() const { return usageType == PerkUsageType::Multiple ? maxUsageCount : 1; }

void PerkData::AddUsage(int amount) {
    if (amount < 0) return;
    // In 64 bits, so that a large amount cannot wrap round.
    const long long sum = static_cast<long long>(currentUsageCount()) + amount;
    // With a cap of 3 and a count of 2, adding 5 gives 7 and stores 3. A count already above the
    // cap is brought down to it, even by adding 0.
    setCurrentUsageCount(static_cast<int>(std::min<long long>(sum, UsageCap())));
}

void PerkData::RemoveUsage(int amount) {
    if (amount < 0) return;
    const long long rest = static_cast<long long>(currentUsageCount()) - amount;
    setCurrentUsageCount(static_cast<int>(std::max<long long>(rest, 0)));
}

bool PerkData::isUnlocked() const { return StoredSettings::GetInt(UnlockedKey(), 1) == 1; }

void PerkData::setIsUnlocked(bool unlocked) { StoredSettings::SetInt(UnlockedKey(), unlocked ? 1 : 0); }

bool PerkData::canUse() const {
    if (!isUnlocked()) return false;
    const int count = currentUsageCount();
    // A Multiple perk whose maxUsageCount is 0 can never be used.
    return usageType == PerkUsageType::Multiple ? count < maxUsageCount : count == 0;
}

bool PerkData::TryUsePerk() {
    if (!canUse()) return false;
    setCurrentUsageCount(currentUsageCount() + 1);
    return true;
}

int PerkData::GetRemainingUses() const {
    if (usageType == PerkUsageType::OneTime) return canUse() ? 1 : 0;
    const long long left = static_cast<long long>(maxUsageCount) - currentUsageCount();
    // A count of 5 against a maximum of 3 gives -2 and returns 0; the upper bound matters when a
    // negative count is stored.
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}
