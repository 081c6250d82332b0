#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Engine.h"

// An engine that reads the game's own content folder, as the shipped game does.
inline std::unique_ptr<engine::Engine> EngineOnShippedContent() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
    return std::make_unique<engine::Engine>(std::move(options));
}
