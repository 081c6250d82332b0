#pragma once

#include <string_view>

#include "engine/scene/Reflect.h"
#include "game/core/BasicSingleton.h"
#include "game/core/ExecutionOrder.h"

// Keeps data assets as files in the "Scriptables" folder under the game's data
// folder. A file holds the asset's serialized fields as JSON text, stored as a
// single string in a .NET binary serialization stream.
//
// Save names are paths relative to that folder ("hero.json", "slot1/hero.json");
// names that could lead outside it (empty, absolute, "." or ".." parts,
// backslashes, NUL characters, symbolic links on the way) are refused. Every
// failure is logged once; nothing throws.
class IOManager : public TolvarLibrary::Core::BasicSingleton<IOManager> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::IOManager;
    static constexpr std::string_view kSaveFolder = "Scriptables";
    // Files being written carry this ending until they replace the save, so
    // save names may not end with it.
    static constexpr std::string_view kPartialSuffix = ".saving";

    // Creates or replaces the save with the asset's fields, creating missing
    // subfolders. False when nothing was written.
    bool Save(std::string_view saveName, engine::DataAsset& asset);
    // Reads the save's fields into the asset; fields the save lacks keep their
    // values. A missing save changes nothing and is not an error. A damaged or
    // foreign file changes nothing at all. True when the save was applied.
    bool Load(std::string_view saveName, engine::DataAsset& asset);
    // True when a save file was deleted.
    bool Delete(std::string_view saveName);
    // Whether the save folder exists; the name is not used.
    bool IsSaveDirectory(std::string_view saveName = {}) const;
    // Creates the save folder when it is missing; true when it exists afterwards.
    bool CheckDirectory(std::string_view saveName = {});
};

ENGINE_COMPONENT(IOManager)
