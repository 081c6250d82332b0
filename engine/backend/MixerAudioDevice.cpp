/*
 * Plays clips through SDL_mixer and keeps each loaded sound for the life of the device. Open
 * starts SDL audio and the mixer before it hands out an object, and the destructor shuts them down
 * in reverse. Between the two, Output fills a cache keyed by clip path and plays from it.
 */
#include "engine/backend/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/runtime/Content.h"

namespace engine {

struct MixerAudioDevice::Chunks {
    std::map<std::string, Mix_Chunk*, std::less<>> loaded;
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound output (") + SDL_GetError() + ")";
        return nullptr;
    }
    Mix_AllocateChannels(32);
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    device->chunks_ = std::make_unique<Chunks>();
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops before the chunks it reads from are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_->loaded) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::Output(const AudioClip& clip, float volume, std::optional<Vec3>) {
    // A failed load leaves its null entry behind, so the clip is tried and logged once and stays
    // silent afterwards.
    auto [at, added] = chunks_->loaded.emplace(clip.path(), nullptr);
    if (added) {
        const Content* content = CurrentContent();
        const std::string file = content ? (content->root() / clip.path()).string() : clip.path();
        std::string why;
        // Sound files are far below the reader's size limit, which fits an int.
        if (const auto bytes = ReadRegularFile(file, why)) {
            at->second = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
            if (!at->second) why = Mix_GetError();
        }
        if (!at->second) Log::Error("audio: cannot load ", clip.path(), ": ", why);
    }
    if (!at->second) return;
    // Channel -1 picks a free one of the 32; when all are busy the result is -1 and the sound is
    // dropped.
    const int channel = Mix_PlayChannel(-1, at->second, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ---- game-facing --------------------------------------------------------------------

}  // namespace engine
