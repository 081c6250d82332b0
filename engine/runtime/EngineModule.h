#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Engine;
struct EngineOptions;

// A service of the engine, known to it through one registration: what the
// module makes known to the process once (its component and asset types, its
// automation calls and dump sections), and the systems it puts into every
// engine made afterwards.
struct EngineModule {
    std::string_view name;
    void (*registerOnce)() = nullptr;
    void (*install)(Engine& engine, EngineOptions& options) = nullptr;
};

// Engines made from now on install the module, after the ones registered
// before it (register a module after those it uses). Registering the same
// module again does nothing.
void RegisterModule(const EngineModule& module);
const std::vector<const EngineModule*>& RegisteredModules();

// The frame loop's own services: the stored settings, the app's lifecycle
// (going to the background and back), the publisher and,
// with a content folder, the content.
const EngineModule& RuntimeModule();

}  // namespace engine
