// A stored-settings journal from outside. Whatever it holds, the store opens,
// takes a change, and what it kept reads back the same after closing.
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/SettingsStore.h"
#include "tests/fuzz/FuzzFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = fuzz::DataFolder() / "store";
    fs::remove_all(folder);
    fuzz::WriteInput(folder / engine::SettingsStore::kFileName, data, size);
    engine::LogCapture quiet;
    auto kept = [&] {
        engine::SettingsStore store(folder);
        if (!store.openError().empty()) std::abort();
        store.SetInt("fuzz", 1);
        store.Flush();
        return store.values();
    }();
    engine::SettingsStore reopened(folder);
    if (reopened.values() != kept) std::abort();
    return 0;
}
