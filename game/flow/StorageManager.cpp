#include "game/flow/StorageManager.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

bool StorageManager::SoundOn() const { return StoredSettings::GetInt(StoredKeys::SoundOn, 1) == 1; }

void StorageManager::SetSoundOn(bool on) { StoredSettings::SetInt(StoredKeys::SoundOn, on ? 1 : 0); }

bool StorageManager::HapticsOn() const { return StoredSettings::GetInt(StoredKeys::HapticsOn, 1) == 1; }

void StorageManager::SetHapticsOn(bool on) { StoredSettings::SetInt(StoredKeys::HapticsOn, on ? 1 : 0); }
