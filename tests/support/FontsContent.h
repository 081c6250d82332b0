#pragma once

#include <string>

#include "engine/runtime/Engine.h"

namespace testsupport {

// An engine whose content is the drawing fixture, which holds the fonts.
inline engine::EngineOptions WithFonts() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
    return options;
}

}  // namespace testsupport
