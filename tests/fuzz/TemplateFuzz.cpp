// A template file from outside: loaded, checked and copied into the scene.
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(fuzz::ContentFolder() / fuzz::kInputFile, data, size);
    engine::LogCapture quiet;
    engine::Engine engine(fuzz::OnContent());
    const engine::TemplateRef found = engine.Find<engine::Content>()->LoadTemplate(fuzz::kInputFile);
    if (found && engine.Find<engine::Content>()->Instantiate(found)) engine.Step();
    return 0;
}
