// A data asset file from outside, through the real content loader.
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(fuzz::ContentFolder() / fuzz::kInputFile, data, size);
    engine::LogCapture quiet;
    engine::Engine engine(fuzz::OnContent());
    if (engine::DataAsset* asset = engine.content()->LoadAsset(fuzz::kInputFile)) {
        engine.content()->WriteAsset(*asset).dump();
    }
    return 0;
}
