/*
 * Defines the module that gives an engine its sound and vibration devices and reports their recent
 * plays as JSON. Install puts the devices in the engine; the two section functions later find them
 * through the current engine and filter their histories by frame, giving an empty array when
 * engine or device is missing.
 */
#include "engine/audio/AudioModule.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

// What was asked for in the last second of frames.
constexpr std::uint64_t kRecentFrames = 60;

Json SoundsSection() {
    Json sounds = Json::array();
    Engine* engine = Engine::CurrentOrNull();
    const AudioDevice* device = engine ? engine->Find<AudioDevice>() : nullptr;
    if (!device) return sounds;
    for (const AudioDevice::Played& played : device->history()) {
        // Adding to the played frame, rather than subtracting from the current one, keeps the
        // unsigned numbers from wrapping in the first 60 frames. A sound of frame 100 is listed up
        // to frame 160 and left out from 161.
        if (played.frame + kRecentFrames < engine->time().frame) continue;
        Json sound = {{"clip", played.clip}, {"volume", played.volume}, {"frame", played.frame}};
        if (played.at) sound["at"] = Json::array({played.at->x, played.at->y, played.at->z});
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

Json HapticsSection() {
    Json patterns = Json::array();
    Engine* engine = Engine::CurrentOrNull();
    const HapticsDevice* device = engine ? engine->Find<HapticsDevice>() : nullptr;
    if (!device) return patterns;
    for (const HapticsDevice::Played& played : device->history()) {
        if (played.frame + kRecentFrames < engine->time().frame) continue;
        patterns.push_back({{"pattern", played.pattern}, {"frame", played.frame}});
    }
    return patterns;
}

void RegisterOnce() {
    RegisterTypes<AudioSource>();
    Automation::RegisterSection("audio", SoundsSection);
    Automation::RegisterSection("haptics", HapticsSection);
}

void Install(Engine& engine, EngineOptions& options) {
    // A device handed over in the options wins; otherwise the plain AudioDevice is used, whose
    // Output does nothing while its Play still fills the history.
    std::unique_ptr<AudioDevice> audio = options.Take<AudioDevice>();
    engine.Own(audio ? std::move(audio) : std::make_unique<AudioDevice>());
    std::unique_ptr<HapticsDevice> haptics = options.Take<HapticsDevice>();
    engine.Own(haptics ? std::move(haptics) : std::make_unique<HapticsDevice>());
}

}  // namespace

const EngineModule& AudioModule() {
    static const EngineModule module{"audio", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
