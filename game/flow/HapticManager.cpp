/*
 * Plays a pattern by its enum name, provided the storage manager exists and has haptics on.
 */
#include "game/flow/HapticManager.h"

#include "engine/audio/Haptics.h"
#include "game/flow/StorageManager.h"

void HapticManager::Haptic(HapticPattern pattern) {
    const StorageManager* storage = StorageManager::Instance();
    if (!storage || !storage->HapticsOn()) return;
    engine::Haptics::Play(engine::EnumName(pattern), false);
}
