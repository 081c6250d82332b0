#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/Singleton.h"
#include "game/flow/eSounds.h"

struct SoundData {
    engine::AudioClip AudioClip;
    float Volume = 0.5f;  // 0..1
};
ENGINE_RECORD(SoundData, AudioClip, Volume)

using DictionarySounds = SerializedDictionary<eSounds, SoundData>;

// Plays the game's named sound effects on one shared source while sound is on.
class SoundManager : public Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> MusicSource;
    DictionarySounds SoundEffects;
    std::vector<eSounds> soundNames;  // labels the table when authoring; every name when empty

    // At the table's volume, or at `scale` instead; a sound the table lacks is skipped.
    void PlaySoundFX(eSounds sound);
    void PlaySoundFX(eSounds sound, float scale);
    void PlaySoundFXCustom(const engine::AudioClip& clip, float scale);

protected:
    void OnAwakeEvent() override;

private:
    void Play(const engine::AudioClip& clip, float volume);
};
ENGINE_COMPONENT(SoundManager, MusicSource, SoundEffects, soundNames)
