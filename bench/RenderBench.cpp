/*
 * Times the same crowded scene in two ways: gathering its render list on the CPU alone, and
 * presenting whole frames through an offscreen platform. Each benchmark makes its own engine and
 * fills it through BuildBusyScene before the timed loop, so loading and spawning stay out of the
 * figures. The loops never step the engine themselves; they repeat the collecting or the drawing
 * only.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/backend/GlPlatform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSpawner.h"

namespace {

// The mesh name doubles as the object's name. Position and scale are local, so a part follows the
// zombie or shot it hangs from.
void AddPart(engine::GameObject& parent, const char* mesh, engine::Vec3 position, engine::Vec3 scale,
             engine::MaterialAsset* material) {
    engine::GameObject& part = engine::CreateObject(mesh, &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterials = {material};
}

// A busy room: the level, 500 zombies of three parts each and 200 projectiles.
bool BuildBusyScene(engine::Engine& engine, benchmark::State& state) {
    engine::Content& content = *engine.Find<engine::Content>();
    if (!content.LoadSceneNow(1)) {
        state.SkipWithError("the game scene did not load");
        return false;
    }
    engine.RunFrames(3);  // the level is built and its track laid
    auto* skin = content.Load<engine::MaterialAsset>("data/materials/Room.json");
    auto* bullet = content.Load<engine::MaterialAsset>("data/materials/RoomMarker.json");
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& zombie = engine::CreateObject("Zombie");
        // Rows of 25, 1.5 apart and centred on x = 0: zombie 26 is column 1 of row 1, so it stands
        // at x = -16.5, z = 1.5.
        zombie.transform().SetPosition({float(i % 25) * 1.5f - 18.0f, 0.0f, float(i / 25) * 1.5f});
        AddPart(zombie, "Capsule", {0, 0.9f, 0}, {0.7f, 0.8f, 0.5f}, skin);
        AddPart(zombie, "Sphere", {0, 1.9f, 0.1f}, {0.45f, 0.45f, 0.45f}, skin);
        AddPart(zombie, "Cube", {0, 1.3f, 0.4f}, {0.9f, 0.2f, 0.6f}, skin);
    }
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& shot = engine::CreateObject("Projectile");
        // Rows of 20, one unit apart in x and two in z: shot 45 lands at x = -5, z = 4.
        shot.transform().SetPosition({float(i % 20) - 10.0f, 1.2f, float(i / 20) * 2.0f});
        AddPart(shot, "Sphere", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, bullet);
    }
    return true;
}

// The engine makes its Content only when an assets root is given, and BuildBusyScene needs that
// Content.
engine::EngineOptions GameContent() {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    return options;
}

// Gathering what to draw: the CPU side of a frame, without any GPU.
void CollectBusyFrame(benchmark::State& state) {
    engine::Engine engine(GameContent());
    if (!BuildBusyScene(engine, state)) return;
    std::size_t calls = 0, instances = 0;
    for (auto _ : state) {
        // The aspect is width over height, 0.5625, the same as the 720x1280 frame that
        // RenderBusyFrame draws.
        const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 720.0f / 1280.0f);
        calls = list.drawCalls();
        instances = list.instanceCount();
        benchmark::DoNotOptimize(list.batches.data());
    }
    state.counters["meshDrawCalls"] = static_cast<double>(calls);
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(CollectBusyFrame)->Unit(benchmark::kMillisecond);

// A whole drawn frame at 720x1280 on the OpenGL ES device there is (Mesa's
// software renderer on machines without a GPU, where the drawing itself runs
// on the CPU too).
void RenderBusyFrame(benchmark::State& state) {
    std::string error;
    auto platform = engine::OffscreenPlatform::Create(720, 1280, 1.0 / 60.0, error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The engine takes ownership of the platform below. Moving the pointer leaves the object where
    // it is, so this reference stays good for as long as the engine lives.
    engine::OffscreenPlatform& drawing = *platform;
    engine::EngineOptions options = GameContent();
    options.platform = std::move(platform);
    engine::Engine engine(std::move(options));
    if (!BuildBusyScene(engine, state)) return;
    // Present alone, not Step, keeps updates, physics steps and routines out of the measured time.
    for (auto _ : state) drawing.Present(engine);
    state.counters["drawCalls"] = static_cast<double>(drawing.lastDrawCalls());
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(RenderBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
