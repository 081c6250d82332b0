/*
 * Checks what belongs to one Engine and what outlasts it. Registered modules and static events
 * live outside the engines, while systems, devices and gravity are tied to the engine they were
 * set up in. Several tests therefore end one engine in an inner scope, build another and compare
 * the two.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/TweenSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineModule.h"

namespace {

struct CountingSystem final : engine::EngineSystem {
    int updates = 0;
    void OnUpdate(engine::Engine&) override { ++updates; }
};

// Counts installs across engines. The test sets it to zero before its first engine, since the
// registered module stays in force for later engines too.
int installs = 0;

void InstallCounting(engine::Engine& engine, engine::EngineOptions&) {
    ++installs;
    // Hands the system over to the engine, so each engine gets its own counter starting at 0.
    engine.Own(std::make_unique<CountingSystem>());
}

const engine::EngineModule kCountingModule{"test-counting", nullptr, &InstallCounting};

TEST(EngineModule, ARegisteredModuleInstallsItsSystemInEachNewEngineOnceEvenWhenRegisteredTwice) {
    engine::RegisterModule(kCountingModule);
    engine::RegisterModule(kCountingModule);
    installs = 0;
    {
        engine::Engine engine;
        EXPECT_EQ(installs, 1);
        CountingSystem* counting = engine.Find<CountingSystem>();
        ASSERT_NE(counting, nullptr);
        engine.RunFrames(3);
        EXPECT_EQ(counting->updates, 3);
    }
    engine::Engine next;
    // One more install for the second engine. Had the double registration counted, the total would
    // already have been 2 in the first one.
    EXPECT_EQ(installs, 2);
}

TEST(EngineModule, SystemsAreFoundByTheirOwnTypeOrABaseAndARemovedOneIsNotFound) {
    engine::Engine engine;
    EXPECT_NE(engine.Find<engine::TweenSystem>(), nullptr);
    engine::EngineSystem* any = engine.Find<engine::EngineSystem>();
    EXPECT_NE(any, nullptr);
    struct LocalSystem final : engine::EngineSystem {};
    LocalSystem local;
    EXPECT_EQ(engine.Find<LocalSystem>(), nullptr);
    engine.AddSystem(local);
    EXPECT_EQ(engine.Find<LocalSystem>(), &local);
    // The engine refers to local without owning it. As local is declared after engine it is
    // destroyed first, so it has to be taken out before the scope ends.
    engine.RemoveSystem(local);
    EXPECT_EQ(engine.Find<LocalSystem>(), nullptr);
}

TEST(EngineModule, ADeviceTheCallerProvidesIsUsedInsteadOfTheDefault) {
    struct Heard final : engine::AudioDevice {};
    engine::EngineOptions options;
    auto heard = std::make_unique<Heard>();
    // Taken before the move empties the unique_ptr, so the device can still be recognised inside
    // the engine.
    Heard* provided = heard.get();
    options.devices.push_back(std::move(heard));
    engine::Engine engine(std::move(options));
    EXPECT_EQ(engine.Find<engine::AudioDevice>(), provided);
}

// The handler given here is the first one, which makes the count 2 once a test subscribes its own.
engine::StaticEvent<int> announced{[](int) {}};

TEST(EngineModule, AStaticEventLosesTheSubscribersOfAnEngineThatEndedAndKeepsItsFirstHandler) {
    int heard = 0;
    const engine::Delegate<void(int)> listen = [&heard](int) { ++heard; };
    {
        engine::Engine engine;
        announced += listen;
        announced.Raise(1);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(announced.Count(), 2u);
    }
    EXPECT_EQ(announced.Count(), 1u);
    engine::Engine next;
    announced.Raise(2);
    // The raise of 2 reaches only the built-in handler, so the count from the first engine is
    // unchanged.
    EXPECT_EQ(heard, 1);
}

TEST(EngineModule, GravityBelongsToOneEngine) {
    {
        engine::Engine engine;
        engine::Physics::setGravity({0.0f, -1.0f, 0.0f});
        EXPECT_EQ(engine::Physics::gravity(), engine::Vec3(0.0f, -1.0f, 0.0f));
    }
    engine::Engine next;
    EXPECT_EQ(engine::Physics::gravity(), engine::PhysicsWorld::kEarthGravity);
}

}  // namespace
