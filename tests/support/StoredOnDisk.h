#pragma once

// Helpers for tests of values kept in the stored settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"

namespace testsupport {

using StoredValues = std::map<std::string, engine::SettingsStore::Value, std::less<>>;

// An empty folder named after the running test.
inline std::filesystem::path FreshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("railguard-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(folder);
    return folder;
}

// What a fresh start would read from the folder right now: a copy of the store
// file opened on its own, so the running store is not touched.
inline StoredValues OnDisk(const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder.string() + "-copy";
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(folder / engine::SettingsStore::kFileName, copy / engine::SettingsStore::kFileName);
    StoredValues values;
    {
        engine::SettingsStore store(copy);
        values = store.values();
    }
    std::filesystem::remove_all(copy);
    return values;
}

// An engine whose stored settings live in `folder`.
inline engine::EngineOptions StoredIn(const std::filesystem::path& folder) {
    engine::EngineOptions options;
    options.dataDir = folder;
    return options;
}

}  // namespace testsupport
