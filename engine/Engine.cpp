/*
 * Owns the parts of a running game and drives them frame by frame. Step fixes the order in which
 * the clock, input, scene, routines and registered systems run, and the Run functions repeat it
 * until their limit or a quit request. Systems are held as plain pointers and called in the order
 * they were added. The newest engine is the current one, reached through a static pointer, and
 * each engine remembers the one before it, so nested engines must end in reverse order of
 * creation.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Publisher.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "engine/UiEvents.h"

// The engine's own content types register with their headers; this file is
// always linked, so content can name them even when no game code does.
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ConstantForce.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LinearLayoutGroup.h"
#include "engine/MaterialAsset.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PathCurve.h"
#include "engine/PathDecorator.h"
#include "engine/Slider.h"
#include "engine/Ui.h"
#include "engine/VirtualCamera.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : previous_(current),
      seed_(options.seed),
      dataDir_(std::move(options.dataDir)),
      platform_(options.platform ? std::move(options.platform) : std::make_unique<HeadlessPlatform>()),
      settings_(dataDir_.empty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(dataDir_)),
      random_(options.seed),
      scene_(std::make_unique<Scene>(routines_)) {
    // Set before the parts below are built, so their constructors can already reach this engine
    // through Current(). The scene was made earlier, in the initialiser list.
    current = this;
    audio_ = options.audio ? std::move(options.audio) : std::make_unique<AudioDevice>();
    haptics_ = options.haptics ? std::move(options.haptics) : std::make_unique<HapticsDevice>();
    publisher_ = std::make_unique<Publisher>(dataDir_, options.publisherDelay);
    AddSystem(*publisher_);
    ui_ = std::make_unique<UiEventSystem>();
    AddSystem(*ui_);
    tweens_ = std::make_unique<TweenSystem>(time_);
    AddSystem(*tweens_);
    // Without an assets root there is no Content at all, so code that looks for it must expect
    // none.
    if (!options.assetsRoot.empty()) {
        content_ = std::make_unique<Content>(*this, std::move(options.assetsRoot));
        AddSystem(*content_);
    }
}

Engine::~Engine() {
    scene_.reset();  // runs the disable and destruction hooks while the engine is still current
    routines_.StopEverything();
    // Taken off the list before it is destroyed, since the list holds only a plain pointer to it.
    RemoveSystem(*tweens_);
    tweens_.reset();  // after the scene: destruction hooks may still kill tweens
    content_.reset();
    publisher_.reset();
    audio_.reset();
    haptics_.reset();
    settings_.reset();  // flushes
    current = previous_;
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
    // The clock moves first, so everything later in the frame sees the same delta.
    time_.BeginFrame(platform_->NextFrameDelta(*this));

    input_.BeginFrame();
    platform_->PollInput(*this);
    ForEachSystem([this](EngineSystem& s) { s.OnInput(*this); });

    // Objects made since the last pass get their start before any fixed step; the second call
    // below does the same ahead of the updates.
    scene_->RunStarts();
    RunFixedSteps();

    scene_->RunStarts();
    scene_->RunUpdates();
    ForEachSystem([this](EngineSystem& s) { s.OnUpdate(*this); });

    routines_.Tick(time_);

    scene_->RunLateUpdates();
    ForEachSystem([this](EngineSystem& s) { s.OnLateUpdate(*this); });

    // Destroyed objects are flushed only after the updates and late updates, and before drawing,
    // so they are gone from the scene that is rendered.
    scene_->FlushDestroyed();
    ForEachSystem([this](EngineSystem& s) { s.OnEndOfFrame(*this); });

    ForEachSystem([this](EngineSystem& s) { s.OnRender(*this); });
    platform_->Present(*this);
}

// Turns the frame's varying delta into equal steps and carries the rest over. With a fixedDelta of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next.
void Engine::RunFixedSteps() {
    time_.fixedAccumulator += time_.delta;
    int steps = 0;
    // The tolerance keeps steps from slipping a frame through rounding of the sums.
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDelta) {
        if (steps == kMaxFixedStepsPerFrame) {
            // After a long stall the backlog is dropped rather than caught up, so one slow frame
            // cannot make the following ones slower still. Fixed time then falls behind frame
            // time.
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
        // Objects created during this step are started before the next one runs.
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
    // Measured in unscaled time, so the time scale does not change how long this runs. The small
    // tolerance below avoids an extra frame when the summed deltas fall just short of the end.
    const double end = time_.unscaledTime + seconds;
    while (time_.unscaledTime + 1e-9 < end && !quitRequested_) Step();
}

void Engine::AddSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

template <class Fn>
void Engine::ForEachSystem(Fn fn) {
    // Goes by index because a hook may add a system, which can reallocate the vector and would
    // break iterators. A system added this way is also called in the same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

GameObject& CreateObject(std::string name, Transform* parent) {
    return Engine::Current().scene().CreateObject(std::move(name), parent);
}

}  // namespace engine
