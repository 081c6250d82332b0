#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"

namespace {

struct EmptyA : engine::Component {};
struct EmptyB : engine::Component {};
struct EmptyC : engine::Component {};

// Components that override every per-frame hook with an empty body, so the
// frame loop must call them.
struct TickingA : engine::Component {
protected:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};
struct TickingB : TickingA {};
struct TickingC : TickingA {};

template <class A, class B, class C>
void FrameOf1000Objects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = engine.scene().CreateObject("object");
        object.AddComponent<A>();
        object.AddComponent<B>();
        object.AddComponent<C>();
    }
    engine.Step();  // the first frame runs the start hooks
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}

// One frame of 1,000 objects carrying 3 components that do nothing: the loop
// drops components that do not override a per-frame hook.
void BM_FrameOf1000ObjectsWith3EmptyComponents(benchmark::State& state) {
    FrameOf1000Objects<EmptyA, EmptyB, EmptyC>(state);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3EmptyComponents);

// The same with empty update, late update and fixed step bodies, all called.
void BM_FrameOf1000ObjectsWith3EmptyUpdatingComponents(benchmark::State& state) {
    FrameOf1000Objects<TickingA, TickingB, TickingC>(state);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3EmptyUpdatingComponents);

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
