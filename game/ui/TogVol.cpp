/*
 * Reads and flips the stored sound setting and derives the listener's volume from it, also on
 * enable, so the setting is heard before a first click. With no storage instance, sound counts as
 * off and the volume becomes 0.
 */
#include "game/ui/TogVol.h"

#include "engine/audio/Audio.h"
#include "game/flow/StorageManager.h"

namespace {

bool SoundIsOn() {
    const StorageManager* storage = StorageManager::Instance();
    return storage && storage->SoundOn();
}

void ApplyListenerVolume() { engine::Audio::SetListenerVolume(SoundIsOn() ? 1.0f : 0.0f); }

}  // namespace

void TogVol::OnEnable() {
    StoredSwitch::OnEnable();
    ApplyListenerVolume();
}

bool TogVol::IsOn() const { return SoundIsOn(); }

void TogVol::FlipSound() {
    if (StorageManager* storage = StorageManager::Instance()) storage->SetSoundOn(!storage->SoundOn());
    ApplyListenerVolume();
}
