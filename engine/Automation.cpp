/*
 * Keeps one process-wide table of named calls and dump sections, separate from any engine, so
 * registering needs no running engine. The shorthand overloads wrap a typed function in a checker
 * that turns bad arguments into a message, then hand it to the general overload. Dump is the part
 * that needs an engine: it runs the section functions and adds the clock and the stored settings.
 */
#include "engine/Automation.h"

#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"

namespace engine {

namespace {

struct Registry {
    // The transparent comparison lets FindCall search by string_view without building a string.
    std::map<std::string, std::unique_ptr<Automation::CallInfo>, std::less<>> calls;
    // A vector rather than a map, so sections run in the order they were registered.
    std::vector<std::pair<std::string, std::function<Json()>>> sections;
};

// Built on first use, so registrations made during static initialisation work whatever order the
// source files are initialised in.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void Automation::RegisterCall(std::string name, std::string arguments, Call call) {
    // The name is copied here because the next line still needs it as the key. Registering a name
    // again replaces the entry and frees the old CallInfo, so pointers from FindCall or Calls to
    // it no longer hold.
    auto info = std::make_unique<CallInfo>(CallInfo{name, std::move(arguments), std::move(call)});
    registry().calls[std::move(name)] = std::move(info);
}

void Automation::RegisterCall(std::string name, std::function<void()> call) {
    RegisterCall(std::move(name), "", [call = std::move(call)](const Json& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        call();
        return {};
    });
}

void Automation::RegisterCall(std::string name, std::function<void(int)> call) {
    RegisterCall(std::move(name), "a whole number", [call = std::move(call)](const Json& args) -> std::string {
        // The check is on the JSON type, not the value: 2 passes, while 2.0 and "2" are refused.
        if (args.size() != 1 || !args[0].is_number_integer()) return "takes one whole number";
        call(args[0].get<int>());
        return {};
    });
}

void Automation::RegisterCall(std::string name, std::function<void(const std::string&)> call) {
    RegisterCall(std::move(name), "a text", [call = std::move(call)](const Json& args) -> std::string {
        if (args.size() != 1 || !args[0].is_string()) return "takes one text";
        call(args[0].get<std::string>());
        return {};
    });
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
            fn = std::move(section);
            return;
        }
    }
    sections.emplace_back(std::move(name), std::move(section));
}

Json Automation::Dump() {
    Json dump = Json::object();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return dump;
    for (const auto& [name, section] : registry().sections) dump[name] = section();
    // Written after the sections, so a section named "frame", "time" or "store" is overwritten.
    dump["frame"] = engine->time().frame;
    dump["time"] = engine->time().time;
    Json store = Json::object();
    for (const auto& [key, value] : engine->settings().values()) {
        std::visit([&](const auto& v) { store[key] = v; }, value);
    }
    dump["store"] = std::move(store);
    return dump;
}

}  // namespace engine
