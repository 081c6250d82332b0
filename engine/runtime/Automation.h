#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"

namespace engine {

// What scripted runs can reach: named game operations they may call, and the
// sections of the state dump. The game registers both, each next to the code
// it exposes; the engine adds "frame", "time" and "store" to every dump.
class Automation {
public:
    // Why the arguments (a JSON list) do not fit the call; empty when they do.
    using Check = std::function<std::string(const Json& args)>;
    // Runs the call with arguments that passed the check.
    using Call = std::function<void(const Json& args)>;

    struct CallInfo {
        std::string name;
        std::string arguments;  // what the call takes, for messages and docs: "", "a whole number", ...
        Check check;
        Call call;

        // Checks, then runs; returns why the arguments are wrong, or empty when it ran.
        std::string Run(const Json& args) const;
    };

    static void RegisterCall(std::string name, std::string arguments, Check check, Call call);
    // Shorthands that check the arguments themselves.
    static void RegisterCall(std::string name, std::function<void()> call);
    static void RegisterCall(std::string name, std::function<void(int)> call);
    static void RegisterCall(std::string name, std::function<void(const std::string&)> call);
    static const CallInfo* FindCall(std::string_view name);
    static std::vector<const CallInfo*> Calls();

    // A section of the dump: a name and what it holds right now.
    static void RegisterSection(std::string name, std::function<Json()> section);
    // The whole state dump of the running engine, as one JSON object.
    static Json Dump();
    // The same with only the named sections (frame, time and store always
    // come): what an expectation reads, without building the rest each frame.
    static Json Dump(const std::vector<std::string>& sections);

private:
    static Json DumpOf(const std::vector<std::string>* only);
};

}  // namespace engine
