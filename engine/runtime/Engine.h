#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/Random.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/Time.h"

namespace engine {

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
    // The developer view of colliders, navigation and paths starts on.
    bool debugLines = false;
    // Systems the caller provides, such as a sound output or a gamepad's
    // rumble: a module that needs a system of a kind takes it from here, and
    // makes its own when there is none (sounds then are only recorded).
    std::vector<std::unique_ptr<EngineSystem>> devices;

    // The first provided system that is a T, taken out of the list; null when none is.
    template <class T>
    std::unique_ptr<T> Take() {
        for (auto it = devices.begin(); it != devices.end(); ++it) {
            if (T* typed = dynamic_cast<T*>(it->get())) {
                it->release();
                devices.erase(it);
                return std::unique_ptr<T>(typed);
            }
        }
        return nullptr;
    }
};

// The frame loop. One frame runs, in this order:
//   input, fixed steps for the elapsed time, updates, routines, late updates,
//   end-of-frame destruction, render.
// The engine made last is the current one, which the static helpers (Time,
// Random, FindFirst ...) read. Its services (content, settings, tweens, the
// user interface, sound ...) are systems that the registered modules install
// as the engine is made (see EngineModule.h) and that code finds by type.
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
    InputState& input() { return input_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::uint64_t seed() const { return seed_; }

    // The first system that is a T, or null.
    template <class T>
    T* Find() {
        const std::type_info& type = typeid(T);
        for (const auto& [kind, system] : found_) {
            if (*kind == type) return static_cast<T*>(system);
        }
        for (EngineSystem* system : systems_) {
            if (T* typed = dynamic_cast<T*>(system)) {
                found_.emplace_back(&type, typed);
                return typed;
            }
        }
        return nullptr;
    }
    // A system every engine has (its module is registered); stops the
    // program with a message when it is missing.
    template <class T>
    T& Get() {
        if (T* system = Find<T>()) return *system;
        MissingSystem(typeid(T));
    }

    // Takes a system that lives as long as the engine; systems end in the
    // reverse order they came.
    template <class T>
    T& Own(std::unique_ptr<T> system) {
        T& added = *system;
        owned_.push_back(std::move(system));
        AddSystem(added);
        return added;
    }
    // A system owned elsewhere; remove it before it dies.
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
    [[noreturn]] static void MissingSystem(const std::type_info& type);

    Engine* previous_;
    RoutineScheduler* previousRoutines_ = nullptr;
    std::uint64_t seed_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Platform> platform_;
    TimeState time_;
    InputState input_;
    RandomSource random_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> owned_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::pair<const std::type_info*, EngineSystem*>> found_;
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
