/*
 * Answers questions about a list of upgrade entries by stat type. GetProperty finds the entry,
 * then Ask puts a question to it or Field reads one of its members, with a zero, false or empty
 * answer when the list is empty. Authoring is a separate path: ResetToEnumValues writes the enum's
 * names into Derived's propertiesToAdd, and UpdatePropertiesList turns those names into entries.
 * Levels are changed through UpgradeProperty's setters, so this class keeps no copy of them.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Enum.h"
#include "game/economy/DataFunctions.h"
#include "game/economy/UpgradeDataProperties.h"

// What the player's, the train's and each weapon's upgrade data answer about
// their properties. Derived is the container; it has `propertiesToAdd`.
// A type the list does not hold is answered by the list's first entry; an
// empty list (which the content checks refuse) answers nothing.
template <class Derived, class PropertyTypeT>
class UpgradeContainer {
public:
    using PropertyType = PropertyTypeT;
    using Entry = UpgradeDataProperties<PropertyType>;

    std::vector<Entry> properties;

    // The first match wins if a type is listed twice. The pointer leads into `properties`, so it
    // must not be kept across a call that adds entries, such as UpdatePropertiesList.
    UpgradeProperty* GetProperty(PropertyType type) {
        for (Entry& entry : properties) {
            if (entry.type == type) return &entry.property;
        }
        return properties.empty() ? nullptr : &properties.front().property;
    }
    const UpgradeProperty* GetProperty(PropertyType type) const {
        // The cast only reuses the lookup above, which changes nothing, and the result becomes
        // const again on return.
        return const_cast<UpgradeContainer*>(this)->GetProperty(type);
    }

    // No bound check: perks may raise a stat past its maximum.
    void IncreasePropertyLevel(PropertyType type) {
        if (UpgradeProperty* p = GetProperty(type)) p->SetCurrentLevel(p->CurrentLevel() + 1);
    }
    void DecreasePropertyLevel(PropertyType type) {
        if (UpgradeProperty* p = GetProperty(type)) p->SetCurrentLevel(p->CurrentLevel() - 1);
    }

    int GetPropertyCurrentLevel(PropertyType type) const { return Ask(type, 0, &UpgradeProperty::CurrentLevel); }
    float GetPropertyCurrentValue(PropertyType type) const { return Ask(type, 0.0f, &UpgradeProperty::currentValue); }
    float GetPropertyUpgradeCost(PropertyType type) const { return Ask(type, 0.0f, &UpgradeProperty::upgradeCost); }
    int GetPropertyMaxLevel(PropertyType type) const { return Ask(type, 0, &UpgradeProperty::MaxLevel); }
    engine::Sprite GetPropertyIcon(PropertyType type) const { return Field(type, &UpgradeProperty::icon); }
    std::string GetPropertyTitle(PropertyType type) const { return Field(type, &UpgradeProperty::Title); }
    std::string GetLocalizationKey(PropertyType type) const { return Field(type, &UpgradeProperty::LocalizationKey); }
    // The number comes back whether or not the requirement is switched on, so ask
    // GetPropertyHasLevelRequired before acting on it.
    int GetPropertyLevelRequired(PropertyType type) const { return Field(type, &UpgradeProperty::LevelRequired); }
    bool GetPropertyHasLevelRequired(PropertyType type) const {
        return Field(type, &UpgradeProperty::doesRequiredLevel);
    }
    float GetPropertyMarketLevel(PropertyType type) const { return Field(type, &UpgradeProperty::marketLevel); }

    bool IsPropertyMaxLevel(PropertyType type) const { return Ask(type, false, &DataFunctions::IsPropertyMaxLevel); }
    float GetNextLevelValue(PropertyType type) const { return Ask(type, 0.0f, &DataFunctions::NextPropertyLevel); }
    float GetNextLevelCost(PropertyType type) const { return Ask(type, 0.0f, &DataFunctions::NextPropertyCost); }
    bool DoesLevelRequireSpecialResources(PropertyType type) const {
        return Ask(type, false, &DataFunctions::DoesLevelRequireSpecialResources);
    }
    std::vector<SpecialLevelsResourcesNeeded> GetResourcesNeededForLevel(PropertyType type) const {
        return Ask(type, std::vector<SpecialLevelsResourcesNeeded>{}, &DataFunctions::GetResourcesNeededForLevel);
    }
    std::string GetNextLevelValueString(PropertyType type) const {
        const UpgradeProperty* p = GetProperty(type);
        return p ? DataFunctions::NextPropertyLevelRounded(*p, "F0") : std::string();
    }
    std::string GetNextLevelCostString(PropertyType type) const {
        const UpgradeProperty* p = GetProperty(type);
        return p ? DataFunctions::NextPropertyCostRounded(*p, "F0") : std::string();
    }

    // Authoring: propertiesToAdd becomes the names of every stat, in order.
    void ResetToEnumValues() { names() = EnumNames(); }

    // Whether propertiesToAdd differs from the stats' names (as a set of names).
    bool ShowResetButton() const {
        const std::vector<std::string>& listed = names();
        const std::vector<std::string> all = EnumNames();
        // A name listed twice can hide a missing one from this count, which is why both directions
        // are compared below. With TrainHealth twice, TrainShield and TrainShieldRegeneration
        // there are four known names, and only the second test notices that
        // TrainHealthRegeneration is absent.
        if (listed.size() != all.size()) return true;
        const auto inAll = [&](const std::string& n) { return std::find(all.begin(), all.end(), n) != all.end(); };
        const auto inListed = [&](const std::string& n) {
            return std::find(listed.begin(), listed.end(), n) != listed.end();
        };
        return !std::all_of(listed.begin(), listed.end(), inAll) || !std::all_of(all.begin(), all.end(), inListed);
    }

    // Adds an entry with a fresh id for every listed name no entry has yet.
    void UpdatePropertiesList() {
        // Entries are only appended: one whose name has left the list stays, and existing ones
        // keep their ids and settings. A name listed twice adds one entry, because the second pass
        // finds the first.
        for (const std::string& name : names()) {
            const bool present = std::any_of(properties.begin(), properties.end(), [&](const Entry& e) {
                return engine::EnumName(e.type) == name;
            });
            if (present) continue;
            Entry entry;
            entry.type = engine::EnumFromName<PropertyType>(name).value_or(engine::EnumValues<PropertyType>().front());
            // The stored level is looked up by this id, so the entry needs its own before anyone
            // reads or raises its level.
            entry.property.GenerateUniqueId();
            properties.push_back(std::move(entry));
        }
    }

private:
    // The fallback also fixes the return type. Passing 0 instead of 0.0f for a float question
    // would make R an int and cut 2.5 down to 2.
    template <class R, class F>
    R Ask(PropertyType type, R fallback, F question) const {
        const UpgradeProperty* p = GetProperty(type);
        if (!p) return fallback;
        // Members of UpgradeProperty and the DataFunctions helpers are called with different
        // syntax. The choice must be made at compile time, since the branch not taken would not
        // compile for the other kind.
        if constexpr (std::is_member_function_pointer_v<F>) {
            return (p->*question)();
        } else {
            return question(*p);
        }
    }
    template <class M>
    M Field(PropertyType type, M UpgradeProperty::*field) const {
        const UpgradeProperty* p = GetProperty(type);
        return p ? p->*field : M{};
    }
    static std::vector<std::string> EnumNames() {
        std::vector<std::string> all;
        for (const PropertyType value : engine::EnumValues<PropertyType>()) all.emplace_back(engine::EnumName(value));
        return all;
    }
    // The list lives in Derived's other base, so it is reached by casting down. This holds only
    // while Derived is the very class that inherits from this container.
    std::vector<std::string>& names() { return static_cast<Derived*>(this)->propertiesToAdd; }
    const std::vector<std::string>& names() const { return static_cast<const Derived*>(this)->propertiesToAdd; }
};
