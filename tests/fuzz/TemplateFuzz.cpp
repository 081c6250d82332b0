// A template file from outside: loaded, checked and copied into the scene.
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(fuzz::ContentFolder() / fuzz::kInputFile, data, size);
    engine::LogCapture quiet;
    engine::Engine engine(fuzz::OnContent());
    const engine::TemplateRef found = engine.content()->LoadTemplate(fuzz::kInputFile);
    if (found && engine.content()->Instantiate(found)) engine.Step();
    return 0;
}
