// What the trap tuning must hold, checked with the rest of the content.

#include "game/traps/TrapsModule.h"

#include <map>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/traps/TrapTuning.h"

namespace {

// Each trap type is set up and upgraded by its row: a type without one keeps
// its template's values, and of two rows for one type only the first counts.
void CheckTrapTuning(engine::Content& content, engine::ContentReport& report) {
    for (const TrapTuning* tuning : content.LoadAll<TrapTuning>()) {
        std::map<TrapType, std::size_t> firstOfType;
        for (std::size_t i = 0; i < tuning->types.size(); ++i) {
            const TrapType type = tuning->types[i].trapType;
            if (const auto [first, inserted] = firstOfType.emplace(type, i); !inserted) {
                report.Add(tuning->path(), "/types/" + std::to_string(i) + "/trapType",
                           "'" + std::string(engine::EnumName(type)) + "' is also the type of row " +
                               std::to_string(first->second) + ", which is the one used");
            }
        }
        for (const TrapType type : engine::EnumValues<TrapType>()) {
            if (firstOfType.contains(type)) continue;
            report.Add(tuning->path(), "/types", "no row for the trap type '" + std::string(engine::EnumName(type)) + "'");
        }
    }
}

}  // namespace

void RegisterTrapContentRules() { engine::ContentRules::Register("trap tuning", CheckTrapTuning); }
