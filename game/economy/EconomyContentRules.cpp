// What the upgrade data and the resource descriptions must mean, checked with
// the rest of the content: every stat once, ids that keep saved levels apart,
// and formulas that give a finite number at every level a stat can have.

#include "game/economy/EconomyModule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesData.h"
#include "game/economy/TrainData.h"

namespace {

// 8-4-4-4-12 lower-case hexadecimal digits.
bool IsGuidText(const std::string& id) {
    // 32 digits and 4 dashes make 36 characters. Testing the length first also turns away an empty
    // id.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Each group's length plus the dashes before it gives these indexes: 8, then 8+1+4 = 13,
        // then 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII text. Upper-case digits fail the test.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The parameter sets a formula cannot mean anything with.
void CheckMeaning(FormulaType type, float stepLength, float base, const std::string& file, const std::string& at,
                  const char* stepField, const char* baseField, engine::ContentReport& report) {
    if (type == FormulaType::StepFunction && stepLength == 0.0f)
        report.Add(file, at + "/" + stepField, "a StepFunction needs a step length other than 0");
    // Written as a negation so that a base that is not a number is reported too; `base <= 1.0f`
    // would let it through.
    if (type == FormulaType::Logarithmic && !(base > 1.0f))
        report.Add(file, at + "/" + baseField, "a Logarithmic formula needs a base above 1");
}

// Value and cost must be finite over the levels the stat can stand at.
void CheckFinite(const UpgradeProperty& property, const std::string& file, const std::string& at,
                 engine::ContentReport& report) {
    // One flag for each formula keeps the report to its first bad level, instead of repeating the
    // problem for thousands of levels.
    bool valueReported = false;
    bool costReported = false;
    // A designer's range is checked whole up to a bound that keeps the check quick.
    const long long last = std::min<long long>(property.defaultMaxLevel, property.defaultLevel + 100000LL);
    // Both ends are included: levels 1 to 50 give 50 passes, while a range from 1 to 500000 stops
    // at 100001. The wide counter keeps the bound and the last increment from overflowing an int.
    // A maximum below the starting level gives no passes; CheckProperty reports that case itself.
    for (long long level = property.defaultLevel; level <= last; ++level) {
        if (!valueReported && !std::isfinite(property.GetValueAtLevel(static_cast<int>(level)))) {
            report.Add(file, at + "/valueFormulaType",
                       "the value is not a finite number at level " + std::to_string(level));
            valueReported = true;
        }
        if (!costReported && !std::isfinite(property.GetCostAtLevel(static_cast<int>(level)))) {
            report.Add(file, at + "/costFormulaType",
                       "the cost is not a finite number at level " + std::to_string(level));
            costReported = true;
        }
    }
}

// Checks upgrade containers one after another and remembers the ids seen in all of them, so one
// checker has to serve the whole run for an id shared between, say, a weapon and the train to be
// noticed.
class UpgradeChecker {
public:
    explicit UpgradeChecker(engine::ContentReport& report) : report_(report) {}

    template <class Container>
    void Check(const Container& container, const std::string& file, const std::string& at) {
        using PropertyType = typename Container::PropertyType;
        // Leaves early because the checks below would otherwise add a missing-entry report for
        // each stat type, all with this one cause.
        if (container.properties.empty()) {
            report_.Add(file, at + "/properties", "the list of upgradeable stats is empty");
            return;
        }
        std::map<PropertyType, std::size_t> firstOfType;
        for (std::size_t i = 0; i < container.properties.size(); ++i) {
            const auto& entry = container.properties[i];
            const std::string entryAt = at + "/properties/" + std::to_string(i);
            // emplace keeps the index already stored, so if entries 0 and 3 have the same type,
            // the report is placed at 3 and names 0.
            if (const auto [first, inserted] = firstOfType.emplace(entry.type, i); !inserted) {
                report_.Add(file, entryAt + "/type",
                            engine::EnumName(entry.type) + " is also entry " + std::to_string(first->second) +
                                ", which is the one used");
            }
            // Repeated entries are checked as well, so their other mistakes show up in the same
            // run.
            CheckProperty(entry.property, file, entryAt + "/property");
        }
        // Runs after the loop because a type counts as missing only once the whole list has been
        // seen.
        for (const PropertyType type : engine::EnumValues<PropertyType>()) {
            if (!firstOfType.count(type))
                report_.Add(file, at + "/properties", "no entry for " + engine::EnumName(type));
        }
    }

private:
    void CheckProperty(const UpgradeProperty& property, const std::string& file, const std::string& at) {
        // A malformed id is reported for its form and not recorded, so two identical malformed ids
        // give two form reports and no report of sharing.
        if (!IsGuidText(property.uniqueID)) {
            report_.Add(file, at + "/uniqueID",
                        "'" + property.uniqueID + "' is not an id of 32 lower-case hexadecimal digits as 8-4-4-4-12");
        } else if (const auto [first, inserted] = ids_.emplace(property.uniqueID, file + " " + at); !inserted) {
            report_.Add(file, at + "/uniqueID", "the id is also that of " + first->second + "; they would share a level");
        }
        if (property.defaultMaxLevel < property.defaultLevel)
            report_.Add(file, at + "/defaultMaxLevel", "the maximum level is below the starting level");
        // The value and cost formulas have separate parameters, so each set is tested with its own
        // field names to point the report at the right place.
        CheckMeaning(property.valueFormulaType, property.X2, property.logBase, file, at, "X2", "logBase", report_);
        CheckMeaning(property.costFormulaType, property.cX2, property.costLogBase, file, at, "cX2", "costLogBase",
                     report_);
        CheckFinite(property, file, at, report_);
    }

    // Held by reference, so the report must outlive the checker.
    engine::ContentReport& report_;
    // Maps each well-formed id to the file and place where it was first met, which is quoted when
    // the id turns up again.
    std::map<std::string, std::string> ids_;
};

// A single checker covers player, train and weapon data so that ids are compared across all three.
// The last argument is the path from the asset's root to its container: empty where the asset is
// the container itself.
void CheckUpgrades(engine::Content& content, engine::ContentReport& report) {
    UpgradeChecker checker(report);
    for (const PlayerData* data : content.LoadAll<PlayerData>()) checker.Check(*data, data->path(), "");
    for (const TrainData* data : content.LoadAll<TrainData>()) checker.Check(*data, data->path(), "");
    for (const Weapon* weapon : content.LoadAll<Weapon>())
        checker.Check(weapon->weaponData.weaponUpgradeData, weapon->path(), "/weaponData/weaponUpgradeData");
}

void CheckResources(engine::Content& content, engine::ContentReport& report) {
    for (const ResourcesData* data : content.LoadAll<ResourcesData>()) {
        // Starts afresh for each asset, so the same resource name in two assets is not a repeat.
        std::map<std::string, std::size_t> firstOfName;
        for (std::size_t i = 0; i < data->Ressources.size(); ++i) {
            const ResourcesTypes& resource = data->Ressources[i];
            const std::string at = "/Ressources/" + std::to_string(i);
            // An unknown name is not recorded. A misspelt one therefore gives two reports: the bad
            // name here, and below the resource type left without a description.
            if (!engine::EnumFromName<ResourceType>(resource.name)) {
                report.Add(data->path(), at + "/name",
                           "'" + resource.name + "' is not a ResourceType name (" +
                               engine::EnumInfoOf<ResourceType>().ListNames() + ")");
            } else if (const auto [first, inserted] = firstOfName.emplace(resource.name, i); !inserted) {
                report.Add(data->path(), at + "/name",
                           "'" + resource.name + "' is also entry " + std::to_string(first->second) +
                               ", which is the one used");
            }
        }
        for (const ResourceType type : engine::EnumValues<ResourceType>()) {
            if (!firstOfName.count(engine::EnumName(type)))
                report.Add(data->path(), "/Ressources", "no description of " + engine::EnumName(type));
        }
    }
}

}  // namespace

// Hands both checks to the content rules under the names given here; neither runs during this
// call's own code.
void RegisterEconomyContentRules() {
    engine::ContentRules::Register("upgrade data", CheckUpgrades);
    engine::ContentRules::Register("resource descriptions", CheckResources);
}
