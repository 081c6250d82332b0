/*
 * Effects looked up in the table and clips handed in directly all end in Play, which drops them
 * silently when there is no storage manager, the sound switch is off or no source is set. The
 * switch is read on each call, so a change counts from the next effect on.
 */
#include "game/flow/SoundManager.h"

#include "game/flow/StorageManager.h"

void SoundManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    if (soundNames.empty()) soundNames = engine::EnumValues<eSounds>();
}

void SoundManager::Play(const engine::AudioClip& clip, float volume) {
    const StorageManager* storage = StorageManager::Instance();
    engine::AudioSource* source = MusicSource.get();
    if (!storage || !storage->SoundOn() || !source) return;
    source->PlayOneShot(clip, volume);
}

void SoundManager::PlaySoundFX(eSounds sound) {
    if (const SoundData* data = SoundEffects.Find(sound)) Play(data->AudioClip, data->Volume);
}

// `scale` replaces the table's volume and is not multiplied with it: an entry at 0.5 played with
// 0.8 goes out at 0.8.
void SoundManager::PlaySoundFX(eSounds sound, float scale) {
    if (const SoundData* data = SoundEffects.Find(sound)) Play(data->AudioClip, scale);
}

void SoundManager::PlaySoundFXCustom(const engine::AudioClip& clip, float scale) { Play(clip, scale); }
