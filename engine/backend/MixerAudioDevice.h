#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {

// Plays through SDL_mixer on the default output; clips load from the content
// folder on first use.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null when no output device opens; `error` says why.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

protected:
    void Output(const AudioClip& clip, float volume, std::optional<Vec3> at) override;

private:
    MixerAudioDevice() = default;
    struct Chunks;
    std::unique_ptr<Chunks> chunks_;
};

}  // namespace engine
