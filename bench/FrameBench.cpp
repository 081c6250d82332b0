#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

struct EmptyA : engine::Component {};
struct EmptyB : engine::Component {};
struct EmptyC : engine::Component {};

// One frame of 1,000 objects carrying 3 components that do nothing.
void BM_FrameOf1000ObjectsWith3EmptyComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = engine.scene().CreateObject("object");
        object.AddComponent<EmptyA>();
        object.AddComponent<EmptyB>();
        object.AddComponent<EmptyC>();
    }
    engine.Step();  // first frame runs the start hooks
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3EmptyComponents);

struct Host : engine::Component {};

engine::Routine WaitForever() {
    for (;;) co_await engine::NextFrame{};
}

// One frame in which 1,000 routines each wait one frame and resume.
void BM_FrameOf1000RoutinesWaitingOneFrame(benchmark::State& state) {
    engine::Engine engine;
    Host& host = engine.scene().CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(WaitForever());
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000RoutinesWaitingOneFrame);

}  // namespace
