// An asset save from outside: the stream record reader, then IOManager's load
// into a level, whose fields nest records and name other assets.
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/flow/IOManager.h"
#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(fuzz::DataFolder() / IOManager::kSaveFolder / "level.json", data, size);
    engine::LogCapture quiet;
    engine::Engine engine(fuzz::OnContent(true));
    IOManager& io = engine.scene().CreateObject("io").AddComponent<IOManager>();
    LevelData level;
    io.Load("level.json", level);
    return 0;
}
