#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HistoryRing.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Where sounds go. Every sound is a one-shot: overlapping sounds mix and
// nothing stops them. The engine keeps a short history of what was played,
// whatever the device, for scripted runs and tests.
class AudioDevice : public EngineSystem {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        std::optional<Vec3> at;  // for sounds played at a point
        std::uint64_t frame = 0;
    };

    virtual ~AudioDevice() = default;
    void Play(const AudioClip& clip, float volume, std::optional<Vec3> at, std::uint64_t frame);
    // The sounds of the last `kHistory` plays, oldest first.
    std::vector<Played> history() const;
    static constexpr std::size_t kHistory = 64;

    float listenerVolume = 1.0f;

protected:
    virtual void Output(const AudioClip&, float /*volume*/, std::optional<Vec3> /*at*/) {}

private:
    // A ring whose entries keep their text's room, so playing allocates nothing once it has gone round.
    HistoryRing<Played, kHistory> history_;
};

// A place sounds come from.
class AudioSource : public Component {
public:
    float volume = 1.0f;

    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};
ENGINE_COMPONENT(AudioSource, volume)

class Audio {
public:
    // A one-shot at a point of the world.
    static void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1.0f);
    static float ListenerVolume();
    static void SetListenerVolume(float volume);
};

}  // namespace engine
