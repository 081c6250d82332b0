/*
 * Turns a request to play a clip into a history entry and a call to the device's Output. The
 * AudioSource and Audio entry points look up the running engine's device at each call through
 * Device, so without an engine or device they play nothing and the listener volume reads 1.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/Transform.h"

namespace engine {

void AudioDevice::Play(const AudioClip& clip, float volume, std::optional<Vec3> at, std::uint64_t frame) {
    if (!clip) return;
    // Negative volumes become 0; there is no upper limit. The history gets this value, while
    // Output gets it times the listener volume: 1.5 at listener volume 0.5 is recorded as 1.5 and
    // output at 0.75.
    volume = std::max(0.0f, volume);
    Played& slot = history_.Next();
    slot.clip.assign(clip.path());
    slot.volume = volume;
    // Assigned even when empty, since the reused entry may hold the point of an older sound.
    slot.at = at;
    slot.frame = frame;
    Output(clip, volume * std::clamp(listenerVolume, 0.0f, 1.0f), at);
}

std::vector<AudioDevice::Played> AudioDevice::history() const { return history_.Items(); }

namespace {

// The running engine's sound output and frame; null when there is none (or no longer).
AudioDevice* Device(std::uint64_t& frame) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    frame = engine->time().frame;
    return engine->Find<AudioDevice>();
}

}  // namespace

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    std::uint64_t frame = 0;
    if (AudioDevice* device = Device(frame)) device->Play(clip, volume * volumeScale, std::nullopt, frame);
}

void Audio::PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
    std::uint64_t frame = 0;
    if (AudioDevice* device = Device(frame)) device->Play(clip, volume, position, frame);
}

float Audio::ListenerVolume() {
    std::uint64_t frame = 0;
    const AudioDevice* device = Device(frame);
    return device ? device->listenerVolume : 1.0f;
}

void Audio::SetListenerVolume(float volume) {
    std::uint64_t frame = 0;
    if (AudioDevice* device = Device(frame)) device->listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
