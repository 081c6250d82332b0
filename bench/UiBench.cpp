#include <benchmark/benchmark.h>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/ui/UiEvents.h"

namespace {

engine::EngineOptions GameContent() {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    return options;
}

// The game scene with its screens open, a few frames in.
bool LoadGame(engine::Engine& engine, benchmark::State& state) {
    if (!engine.Find<engine::Content>()->LoadSceneNow(1)) {
        state.SkipWithError("the game scene did not load");
        return false;
    }
    engine.RunFrames(3);
    return true;
}

// Finding what lies under a finger on the play button, through every canvas.
void BM_UiRaycastGameScene(benchmark::State& state) {
    engine::Engine engine(GameContent());
    if (!LoadGame(engine, state)) return;
    const engine::Vec2 screen = engine.platform().ScreenSize();
    const engine::Vec2 point{screen.x * 0.5f, screen.y * 0.87f};
    if (!engine::UiRaycast(engine.scene(), point, screen)) state.SkipWithError("nothing under the play button");
    for (auto _ : state) benchmark::DoNotOptimize(engine::UiRaycast(engine.scene(), point, screen));
}
BENCHMARK(BM_UiRaycastGameScene);

// A whole frame of the game scene while a finger is held on the screen, so
// every frame dispatches the pointer and checks the layouts.
void BM_GameFrameWithPointerHeld(benchmark::State& state) {
    engine::Engine engine(GameContent());
    if (!LoadGame(engine, state)) return;
    const engine::Vec2 screen = engine.platform().ScreenSize();
    engine::Input::InjectPointer({screen.x * 0.2f, screen.y * 0.5f}, true);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_GameFrameWithPointerHeld);

// A frame of the game scene with nothing happening: the home screen shown.
void BM_IdleGameSceneFrame(benchmark::State& state) {
    engine::Engine engine(GameContent());
    if (!LoadGame(engine, state)) return;
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_IdleGameSceneFrame);

}  // namespace
