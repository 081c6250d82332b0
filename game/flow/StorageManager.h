#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

// The sound and haptics switches, kept in the stored settings (1 on, 0 off).
class StorageManager : public Singleton<StorageManager> {
public:
    // On only when the stored value is exactly 1; on when absent.
    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool HapticsOn() const;
    void SetHapticsOn(bool on);
};
ENGINE_COMPONENT(StorageManager)
