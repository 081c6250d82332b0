// What the perk catalogue must mean, checked with the rest of the content.

#include <map>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/perks/PerksData.h"
#include "game/perks/PerksModule.h"

namespace {

// Perks are found by name: a name that is no perk's is never found, of two
// entries with one name only the first is, and a perk without an entry can
// never be drawn or taken.
void CheckCatalogue(engine::Content& content, engine::ContentReport& report) {
    for (const PerksData* catalogue : content.LoadAll<PerksData>()) {
        std::map<std::string, std::size_t> firstOfName;
        for (std::size_t i = 0; i < catalogue->allPerks.size(); ++i) {
            const PerkData& perk = catalogue->allPerks[i];
            const std::string at = "/allPerks/" + std::to_string(i);
            if (!engine::EnumFromName<PerkType>(perk.name)) {
                report.Add(
                    catalogue->path(), at + "/name",
                    "'" + perk.name + "' is not a PerkType name (" + engine::EnumInfoOf<PerkType>().ListNames() + ")");
            } else if (const auto [first, inserted] = firstOfName.emplace(perk.name, i); !inserted) {
                report.Add(catalogue->path(), at + "/name",
                           "'" + perk.name + "' is also the name of entry " + std::to_string(first->second) +
                               ", which is the one used");
            }
            if (perk.usageType == PerkUsageType::Multiple && perk.maxUsageCount < 1) {
                report.Add(catalogue->path(), at + "/maxUsageCount",
                           "a Multiple perk needs a maxUsageCount of at least 1, this one " +
                               std::to_string(perk.maxUsageCount));
            }
        }
        for (const PerkType type : engine::EnumValues<PerkType>()) {
            const std::string name = engine::EnumName(type);
            if (!firstOfName.contains(name))
                report.Add(catalogue->path(), "/allPerks", "no entry named '" + name + "'");
        }
    }
}

}  // namespace

void RegisterPerkContentRules() { engine::ContentRules::Register("perk catalogue", CheckCatalogue); }
