/*
 * Keeps a trap type's shown count and level in the stored settings under two keys built from the
 * type's enum name. Renaming an enumerator therefore cuts the link to values already stored.
 */
#include "game/traps/TrapTypeData.h"

#include "engine/core/Enum.h"
#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

std::string TrapTypeData::StorageKey() const { return StoredKeys::TrapCount(engine::EnumName(trapType)); }

std::string TrapTypeData::StorageKeyLevel() const { return StoredKeys::TrapLevel(engine::EnumName(trapType)); }

void TrapTypeData::LoadFromStoredSettings() {
    activeTrapCount = engine::StoredSettings::GetInt(StorageKey(), 0);
    trapLevel = engine::StoredSettings::GetInt(StorageKeyLevel(), 1);
}

// Count and level are written as one: the end of the batch saves both at once.
void TrapTypeData::SaveToStoredSettings() const {
    engine::StoredSettings::Batch together;
    engine::StoredSettings::SetInt(StorageKey(), activeTrapCount);
    engine::StoredSettings::SetInt(StorageKeyLevel(), trapLevel);
}

// Leaves the fields in memory alone; the next load then gives count 0 and level 1.
void TrapTypeData::ClearStoredSettings() const {
    engine::StoredSettings::Batch together;
    engine::StoredSettings::DeleteKey(StorageKey());
    engine::StoredSettings::DeleteKey(StorageKeyLevel());
}
