/*
 * Builds the engine, drives its frames and tears it down. Step settles the frame's time and input
 * first, then runs fixed steps, updates, routines and late updates, with the scene going before
 * the systems in each phase they share. Destroyed objects are flushed before the end-of-frame
 * hooks, and drawing comes last. Engines can nest: each remembers the engine and scheduler it
 * replaced and puts them back when it ends, so they have to be destroyed in the reverse order of
 * their making.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineModule.h"
#include "engine/scene/Reflect.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : previous_(current),
      seed_(options.seed),
      dataDir_(std::move(options.dataDir)),
      platform_(options.platform ? std::move(options.platform) : std::make_unique<HeadlessPlatform>()),
      random_(options.seed),
      routines_(time_),
      scene_(std::make_unique<Scene>(routines_)) {
    // Set before the modules install, so that their code can already reach this engine through
    // Current().
    current = this;
    previousRoutines_ = RoutineScheduler::MakeCurrent(&routines_);
    for (const EngineModule* module : RegisteredModules()) {
        // The data folder and the platform were already moved out of options, so an installer has
        // to ask the engine for them.
        if (module->install) module->install(*this, options);
    }
}

Engine::~Engine() {
    scene_.reset();  // runs the disable and destruction hooks while the engine is still current
    routines_.StopEverything();
    // Last in, first out; each leaves the list before it ends, so the ones
    // still alive never find it.
    while (!owned_.empty()) {
        RemoveSystem(*owned_.back());
        owned_.pop_back();
    }
    ResetStaticEvents();
    RoutineScheduler::MakeCurrent(previousRoutines_);
    current = previous_;
}

void Engine::MissingSystem(const std::type_info& type) {
    Log::Error("this engine has no ", TypeName(type), ": register its module before making the engine");
    std::abort();
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::Step() {
    time_.BeginFrame(platform_->NextFrameDelta(*this));

    input_.BeginFrame();
    platform_->PollInput(*this);
    ForEachSystem([this](EngineSystem& s) { s.OnInput(*this); });

    scene_->RunStarts();
    RunFixedSteps();

    scene_->RunStarts();
    scene_->RunUpdates();
    ForEachSystem([this](EngineSystem& s) { s.OnUpdate(*this); });

    routines_.Tick(time_);

    scene_->RunLateUpdates();
    ForEachSystem([this](EngineSystem& s) { s.OnLateUpdate(*this); });

    scene_->FlushDestroyed();
    ForEachSystem([this](EngineSystem& s) { s.OnEndOfFrame(*this); });

    ForEachSystem([this](EngineSystem& s) { s.OnRender(*this); });
    platform_->Present(*this);
}

void Engine::RunFixedSteps() {
    // Time that does not fill a whole step carries over: with a fixedDelta of 0.02, a frame of
    // 0.05 s runs two steps and leaves 0.01 for the next frame.
    time_.fixedAccumulator += time_.delta;
    int steps = 0;
    // The tolerance keeps steps from slipping a frame through rounding of the sums.
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDelta) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Dropping the backlog makes the simulation fall behind real time after a very long
            // frame, rather than making the following frames longer still.
            time_.fixedAccumulator = 0.0;
            break;
        }
        time_.inFixedStep = true;
        scene_->RunFixedUpdates();
        ForEachSystem([this](EngineSystem& s) { s.OnFixedStep(*this); });
        time_.inFixedStep = false;
        time_.fixedTime += time_.fixedDelta;
        time_.fixedAccumulator -= time_.fixedDelta;
        ++steps;
        scene_->RunStarts();
    }
}

void Engine::Run() {
    quitRequested_ = false;
    while (!quitRequested_) Step();
}

void Engine::RunFrames(std::uint64_t frames) {
    quitRequested_ = false;
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
    quitRequested_ = false;
    // The loop's tolerance keeps a sum of frame times that rounds to just under the end from
    // costing one more frame.
    const double end = time_.unscaledTime + seconds;
    while (time_.unscaledTime + 1e-9 < end && !quitRequested_) Step();
}

void Engine::AddSystem(EngineSystem& system) {
    systems_.push_back(&system);
    found_.clear();
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
    // The cache that Find fills may hold a pointer to the removed system, so it is emptied and the
    // next Find searches again.
    found_.clear();
}

template <class Fn>
void Engine::ForEachSystem(Fn fn) {
    // Goes by index because a hook may add a system, which can reallocate the vector and would
    // break iterators. A system added this way is reached in the same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

GameObject& CreateObject(std::string name, Transform* parent) {
    return Engine::Current().scene().CreateObject(std::move(name), parent);
}

}  // namespace engine
