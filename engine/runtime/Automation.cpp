/*
 * Keeps one process-wide registry of named calls and dump sections. The typed RegisterCall forms
 * wrap a plain function in an argument check and an adapter, then pass both to the general form,
 * which stores them. A script looks a call up with FindCall and uses Run, which checks before
 * calling. Both Dump forms go through DumpOf, which asks the sections for their JSON and then adds
 * the engine's own values.
 */
#include "engine/runtime/Automation.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <limits>
#include <map>
#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"

namespace engine {

namespace {

struct Registry {
    // Sorted by name, so Calls() lists them alphabetically; std::less<> lets FindCall search with
    // a string_view without building a string.
    std::map<std::string, std::unique_ptr<Automation::CallInfo>, std::less<>> calls;
    std::vector<std::pair<std::string, std::function<Json()>>> sections;
};

// Built on first use, so registering from another file's static initializer works whatever the
// initialization order.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::string Automation::CallInfo::Run(const Json& args) const {
    std::string problem = check(args);
    if (problem.empty()) call(args);
    return problem;
}

void Automation::RegisterCall(std::string name, std::string arguments, Check check, Call call) {
    auto info = std::make_unique<CallInfo>(CallInfo{name, std::move(arguments), std::move(check), std::move(call)});
    // A repeated name replaces the earlier entry and destroys it, so a pointer FindCall gave out
    // for that name is no longer valid.
    registry().calls[std::move(name)] = std::move(info);
}

void Automation::RegisterCall(std::string name, std::function<void()> call) {
    RegisterCall(
        std::move(name), "", [](const Json& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
        [call = std::move(call)](const Json&) { call(); });
}

void Automation::RegisterCall(std::string name, std::function<void(int)> call) {
    RegisterCall(
        std::move(name), "a whole number",
        [](const Json& args) -> std::string {
            // Unsigned numbers past the signed range would wrap to negative ones.
            const bool fits = args.size() == 1 && args[0].is_number_integer() &&
                              (args[0].is_number_unsigned()
                                   ? args[0].get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                   : args[0].get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                         args[0].get<std::int64_t>() <= std::numeric_limits<int>::max());
            // 3000000000 is unsigned and above 2147483647, so it is refused; -5 takes the signed
            // branch and passes; 2.0 is a floating-point number and is refused.
            return fits ? "" : "takes one whole number";
        },
        [call = std::move(call)](const Json& args) { call(args[0].get<int>()); });
}

void Automation::RegisterCall(std::string name, std::function<void(const std::string&)> call) {
    RegisterCall(
        std::move(name), "a text",
        [](const Json& args) -> std::string { return args.size() == 1 && args[0].is_string() ? "" : "takes one text"; },
        [call = std::move(call)](const Json& args) { call(args[0].get<std::string>()); });
}

const Automation::CallInfo* Automation::FindCall(std::string_view name) {
    const auto& calls = registry().calls;
    const auto found = calls.find(name);
    return found == calls.end() ? nullptr : found->second.get();
}

std::vector<const Automation::CallInfo*> Automation::Calls() {
    std::vector<const CallInfo*> out;
    for (const auto& [name, info] : registry().calls) out.push_back(info.get());
    return out;
}

void Automation::RegisterSection(std::string name, std::function<Json()> section) {
    auto& sections = registry().sections;
    for (auto& [existing, fn] : sections) {
        if (existing == name) {
            // Replacing in place keeps the section's position, and DumpOf runs sections in that
            // order.
            fn = std::move(section);
            return;
        }
    }
    sections.emplace_back(std::move(name), std::move(section));
}

Json Automation::Dump() { return DumpOf(nullptr); }

Json Automation::Dump(const std::vector<std::string>& sections) { return DumpOf(&sections); }

// All sections without a list.
Json Automation::DumpOf(const std::vector<std::string>* only) {
    Json dump = Json::object();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return dump;
    for (const auto& [name, section] : registry().sections) {
        // A section left out of the list is not run at all, and a listed name that nobody
        // registered is skipped silently.
        if (!only || std::find(only->begin(), only->end(), name) != only->end()) dump[name] = section();
    }
    // Written after the sections, so a section registered as "frame", "time" or "store" is
    // overwritten by the engine's value.
    dump["frame"] = engine->time().frame;
    dump["time"] = engine->time().time;
    Json store = Json::object();
    for (const auto& [key, value] : engine->Get<SettingsStore>().values()) {
        // The visit stores whichever type the setting holds as the matching JSON type.
        std::visit([&store, &name = key](const auto& v) { store[name] = v; }, value);
    }
    dump["store"] = std::move(store);
    return dump;
}

}  // namespace engine
