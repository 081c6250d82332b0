/*
 * Covers the ways a component can be reached as a single shared instance, and a routine helper
 * tied to its owner's activity. Singleton keeps the first copy and creates one on demand, while
 * BasicSingleton lets the latest copy win and creates nothing. RoutineHost supplies a hidden
 * object for routines to run on. Every test starts a new engine, and those that depend on
 * destruction or routines step it forward explicitly.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ReflectFields.h"
#include "game/core/BasicSingleton.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/RoutineHost.h"
#include "game/core/Singleton.h"

namespace {

class TestManager : public Singleton<TestManager> {
public:
    int awakeEvents = 0;

protected:
    // Runs only for the copy that becomes the instance, so a rejected duplicate keeps awakeEvents
    // at 0.
    void OnAwakeEvent() override {
        Singleton::OnAwakeEvent();
        ++awakeEvents;
    }
};

ENGINE_COMPONENT(TestManager)

const bool testManagerRegistered = (engine::RegisterTypes<TestManager>(), true);

TEST(Singleton, TheSecondCopyDestroysItsWholeObjectAndNeverRunsOnAwakeEvent) {
    engine::Engine engine;
    engine::GameObject& first = engine.scene().CreateObject("first");
    TestManager& kept = first.AddComponent<TestManager>();
    engine::GameObject& second = engine.scene().CreateObject("second");
    second.AddComponent<TestManager>();
    // The Ref turns empty once its object is gone. Destruction waits for the next Step, so the
    // duplicate can still be read before it.
    engine::Ref<engine::GameObject> secondRef = second;

    EXPECT_EQ(TestManager::Instance(), &kept);
    EXPECT_EQ(kept.awakeEvents, 1);
    EXPECT_EQ(second.GetComponent<TestManager>()->awakeEvents, 0);
    engine.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TestManager::Instance(), &kept);
}

TEST(Singleton, InstanceOfAnAbsentManagerCreatesANamedObjectOnce) {
    engine::Engine engine;
    // Asking whether the instance is null does not create one, whereas Instance() does.
    EXPECT_TRUE(TestManager::IsInstanceNull());
    TestManager* made = TestManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "[Singleton] TestManager");
    EXPECT_EQ(made->awakeEvents, 1);
    EXPECT_EQ(TestManager::Instance(), made);
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

TEST(Singleton, ADestroyedInstanceCountsAsEmptyAndIsFoundAgain) {
    engine::Engine engine;
    TestManager* first = TestManager::Instance();
    engine::Destroy(first->gameObject());
    engine.Step();
    EXPECT_TRUE(TestManager::IsInstanceNull());
    engine::GameObject& placed = engine.scene().CreateObject("placed");
    placed.SetActive(false);
    placed.AddComponent<TestManager>();
    // Inactive objects are not found: a new one is made.
    EXPECT_EQ(TestManager::Instance()->gameObject().name(), "[Singleton] TestManager");
}

TEST(Singleton, APersistentManagerMovesToTheRootAndSurvivesSceneClears) {
    engine::Engine engine;
    engine::GameObject& parent = engine.scene().CreateObject("parent");
    engine::GameObject& holder = engine.scene().CreateObject("holder", &parent.transform());
    {
        // Outside a batch AddComponent wakes the component at once, as the first test shows. The
        // batch delays that until the scope closes, so DontDestroyLoad is already set when the
        // component wakes.
        engine::Scene::Batch batch(engine.scene());
        holder.AddComponent<TestManager>().DontDestroyLoad = true;
    }
    EXPECT_EQ(holder.transform().parent(), nullptr);
    EXPECT_TRUE(holder.persistent());
    engine.scene().Clear(true);
    EXPECT_FALSE(TestManager::IsInstanceNull());
}

class Basic : public TolvarLibrary::Core::BasicSingleton<Basic> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

TEST(BasicSingleton, EmptyInstanceLogsTheTypeNameAndIsNull) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(Basic::Instance(), nullptr);
    // An empty lookup reports exactly one error and returns null.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "(anonymous namespace)::Basic is NULL");
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);

    Basic& a = engine.scene().CreateObject("a").AddComponent<Basic>();
    Basic& b = engine.scene().CreateObject("b").AddComponent<Basic>();
    EXPECT_EQ(Basic::Instance(), &b) << "the last to wake replaces the earlier one";
    // Init runs for both copies, so being replaced does not undo the earlier one's setup.
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(b.inits, 1);
}

TEST(RoutineHost, IsOneHiddenHolderThatRoutinesCanRunOn) {
    engine::Engine engine;
    using TolvarLibrary::Core::RoutineHost;
    RoutineHost* host = RoutineHost::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(RoutineHost::Instance(), host);
    EXPECT_EQ(host->gameObject().name(), "Coroutine Manager");
    EXPECT_TRUE(host->gameObject().hidden());
    EXPECT_TRUE(engine.scene().ListedObjects().empty());

    int ticks = 0;
    auto ticking = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    // Each start runs the routine up to its first wait, so ticks is 2 before any frame passes.
    // With one stopped, the next Step adds a single tick and gives 3.
    engine::RoutineHandle one = host->StartRoutine(ticking());
    host->StartRoutine(ticking());
    RoutineHost::StopOne(one);
    engine.Step();
    EXPECT_EQ(ticks, 3);
    RoutineHost::StopAll();
    engine.Step();
    EXPECT_EQ(ticks, 3);
}

struct Plain : engine::Component {};

TEST(ComponentExtensions, InvokeCallsOnceAfterTheDelayUnlessTheObjectIsDeactivated) {
    engine::Engine engine;
    Plain& owner = engine.scene().CreateObject("owner").AddComponent<Plain>();
    int calls = 0;
    ComponentExtensions::Invoke(
        owner, [&] { ++calls; }, 0.5f);
    // The two runs straddle the delay: 0.45 s is short of 0.5 s, and 0.55 s is past it.
    engine.RunSeconds(0.45);
    EXPECT_EQ(calls, 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(calls, 1);
    engine.RunSeconds(1.0);
    EXPECT_EQ(calls, 1);

    ComponentExtensions::Invoke(
        owner, [&] { ++calls; }, 0.5f);
    engine.RunSeconds(0.25);
    // Deactivating halfway through the wait drops the pending call, and activating again does not
    // resume it, so even a further full second leaves calls at 1.
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);
    engine.RunSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
