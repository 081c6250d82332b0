// A data asset file from outside, through the real content loader.
#include <nlohmann/json.hpp>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(fuzz::ContentFolder() / fuzz::kInputFile, data, size);
    // Declared before the engine, so it is destroyed after it.
    engine::LogCapture quiet;
    engine::Engine engine(fuzz::OnContent());
    // Null counts as a refusal and passes. An asset that loads is also written back to JSON text,
    // which covers the way out.
    if (engine::DataAsset* asset = engine.Find<engine::Content>()->LoadAsset(fuzz::kInputFile)) {
        engine.Find<engine::Content>()->WriteAsset(*asset).dump();
    }
    return 0;
}
