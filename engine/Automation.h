#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

// What scripted runs can reach: named game operations they may call, and the
// sections of the state dump. The game registers both, each next to the code
// it exposes; the engine adds "frame", "time" and "store" to every dump.
class Automation {
public:
    // Runs the call with its arguments (a JSON list); returns why they are
    // wrong, or empty when the call ran.
    using Call = std::function<std::string(const Json& args)>;

    struct CallInfo {
        std::string name;
        std::string arguments;  // what the call takes, for messages and docs: "", "a whole number", ...
        Call call;
    };

    static void RegisterCall(std::string name, std::string arguments, Call call);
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
};

}  // namespace engine
