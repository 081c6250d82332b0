#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/EngineSystem.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class Content;

class Publisher;
class TweenSystem;
class UiEventSystem;
class SettingsStore;

struct EngineOptions {
    std::uint64_t seed = 1;
    // The game's content folder; empty: no content (scenes are built in code).
    std::filesystem::path assetsRoot;
    // Folder for the stored settings and the game's own files; empty: settings
    // live in memory only.
    std::filesystem::path dataDir;
    // Null: a headless platform with a fixed 1/60 s frame.
    std::unique_ptr<Platform> platform;
    // Real seconds before the publisher's services report ready.
    double publisherDelay = 0.0;
    // Null: sounds are only recorded, never heard.
    std::unique_ptr<AudioDevice> audio;
    // Null: vibration patterns are only recorded.
    std::unique_ptr<HapticsDevice> haptics;
};

// The frame loop. One frame runs, in this order:
//   input, fixed steps for the elapsed time, updates, routines, late updates,
//   end-of-frame destruction, render.
// The engine made last is the current one, which the static helpers (Time,
// Random, FindFirst ...) read.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    void Step();
    // Each run goes on until a quit is requested during it (or its limit).
    void Run();
    void RunFrames(std::uint64_t frames);
    // Runs frames until `seconds` of real frame time have passed.
    void RunSeconds(double seconds);

    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return routines_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }
    Platform& platform() { return *platform_; }
    // Null when the engine runs without a content folder.
    Content* content() { return content_.get(); }
    SettingsStore& settings() { return *settings_; }
    InputState& input() { return input_; }
    Publisher& publisher() { return *publisher_; }
    TweenSystem& tweens() { return *tweens_; }
    // Pointer presses on the user interface and its layouts.
    UiEventSystem& ui() { return *ui_; }
    AudioDevice& audio() { return *audio_; }
    HapticsDevice& haptics() { return *haptics_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::uint64_t seed() const { return seed_; }

    // Systems are not owned; remove one before it dies.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Longest run of fixed steps one frame may take before the rest is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 64;

private:
    void RunFixedSteps();
    template <class Fn>
    void ForEachSystem(Fn fn);

    Engine* previous_;
    std::uint64_t seed_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Publisher> publisher_;
    std::unique_ptr<UiEventSystem> ui_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<HapticsDevice> haptics_;
    TimeState time_;
    InputState input_;
    RandomSource random_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Content> content_;
    std::vector<EngineSystem*> systems_;
    bool quitRequested_ = false;
};

// Helpers on the current engine's scene.
GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);

template <class T>
T* FindFirst() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->scene().template FindFirst<T>() : nullptr;
}

}  // namespace engine
