/*
 * Reads and flips the haptics setting held by StorageManager; with no storage instance it reads as
 * off and a flip does nothing.
 */
#include "game/ui/TogVib.h"

#include "game/flow/StorageManager.h"

bool TogVib::IsOn() const {
    const StorageManager* storage = StorageManager::Instance();
    return storage && storage->HapticsOn();
}

void TogVib::FlipHaptics() {
    if (StorageManager* storage = StorageManager::Instance()) storage->SetHapticsOn(!storage->HapticsOn());
}
