/*
 * Keeps the content rules in one list for the whole process and runs them in the order their names
 * were first registered.
 */
#include "engine/scene/ContentRules.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<std::string, ContentRules::Rule>>& rules() {
    // Built on first use, so rules can be registered from static initializers in any source file.
    static std::vector<std::pair<std::string, ContentRules::Rule>> list;
    return list;
}

}  // namespace

void ContentRules::Register(std::string name, Rule rule) {
    for (auto& [existing, fn] : rules()) {
        if (existing == name) {
            // A repeated name replaces the rule but keeps its place in the order.
            fn = std::move(rule);
            return;
        }
    }
    rules().emplace_back(std::move(name), std::move(rule));
}

void ContentRules::RunAll(Content& content, ContentReport& report) {
    for (const auto& [name, rule] : rules()) rule(content, report);
}

}  // namespace engine
