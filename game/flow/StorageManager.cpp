/*
 * Maps the two switches to integers in the stored settings. No copy is held here, so each getter
 * asks the settings again and needs no refresh after a setter.
 */
#include "game/flow/StorageManager.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

bool StorageManager::SoundOn() const { return StoredSettings::GetInt(StoredKeys::SoundOn, 1) == 1; }

// The switches are the player's own choices and must outlive a power cut.
void StorageManager::SetSoundOn(bool on) {
    // Needs its name: a named object lives until the function ends and so spans the write below,
    // while an unnamed one would be destroyed before it.
    const StoredSettings::DurableBatch onTheDisk;
    StoredSettings::SetInt(StoredKeys::SoundOn, on ? 1 : 0);
}

bool StorageManager::HapticsOn() const { return StoredSettings::GetInt(StoredKeys::HapticsOn, 1) == 1; }

void StorageManager::SetHapticsOn(bool on) {
    const StoredSettings::DurableBatch onTheDisk;
    StoredSettings::SetInt(StoredKeys::HapticsOn, on ? 1 : 0);
}
