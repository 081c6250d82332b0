/*
 * Records the hooks that components receive and compares the order with what a frame, an
 * activation or a destruction must produce. Recording components append to one shared journal, and
 * `Take` hands back the entries and empties it, so each check covers only what happened since the
 * last one. `Add` gives a component its label before its first hook can run. Many tests raise
 * `fixedDelta` to a full second, so that no fixed step turns up in the expected lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Ref.h"

using engine::Engine;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Lives outside the fixture so that it outlasts the fixture's engine, whose components still write
// their last hooks while it shuts down.
std::vector<std::string> journal;

// Writes every hook it receives as "<label>.<hook>".
class Recorder : public engine::Component {
public:
    // Stays "?" unless it is set before the first hook, which is what `Add` takes care of.
    std::string label = "?";

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
};

// Lower numbers run first, so this type comes before `Second`, and both come before `Plain`, which
// has no number of its own.
struct First : Recorder {
    static constexpr int kExecutionOrder = -100;
};
struct Second : Recorder {
    static constexpr int kExecutionOrder = -60;
};
struct Plain : Recorder {};

// Only the creation and per-frame hooks, to keep journals short.
class Ticker : public engine::Component {
public:
    std::string label;

protected:
    void Awake() override { journal.push_back(label + ".Awake"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
};

// Adds a labelled component; the batch holds its Awake back until the label is set.
template <class T>
T& Add(GameObject& object, std::string label) {
    // Closes when the function returns, after the label is set. The creation hooks of an active
    // object have therefore run when the caller gets the reference, unless an outer batch is still
    // open.
    engine::Scene::Batch batch(object.scene());
    T& c = object.AddComponent<T>();
    c.label = std::move(label);
    return c;
}

// The exchange leaves an empty journal behind, so a bare call also serves to drop entries that a
// test does not care about.
std::vector<std::string> Take() { return std::exchange(journal, {}); }

class LifecycleTest : public ::testing::Test {
protected:
    // Needed because the engine of the test before may have written its shutdown hooks after that
    // test's last `Take`.
    void SetUp() override { journal.clear(); }
    Engine engine;
    engine::Scene& scene = engine.scene();
};

TEST_F(LifecycleTest, CreationHooksOfABatchRunInExecutionOrderThenStartsAndUpdatesFollowIt) {
    {
        engine::Scene::Batch batch(scene);
        // Added in the reverse of the expected order, so a journal in creation order would fail.
        // Each `Add` opens an inner batch, and closing it wakes nothing while the outer one is
        // open.
        Add<Plain>(scene.CreateObject("a"), "plain");
        Add<Second>(scene.CreateObject("b"), "second");
        Add<First>(scene.CreateObject("c"), "first");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the batch is open";
    }
    // Each component gets both of its hooks before the next one wakes, instead of all the Awakes
    // first.
    EXPECT_THAT(Take(), ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "plain.Awake",
                                    "plain.OnEnable"));

    engine.time().fixedDelta = 1.0;  // no fixed step in the first frame
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("first.Start", "second.Start", "plain.Start", "first.Update", "second.Update",
                                    "plain.Update", "first.LateUpdate", "second.LateUpdate", "plain.LateUpdate"));
}

TEST_F(LifecycleTest, OneFrameRunsFixedStepsBeforeUpdatesAndLateUpdatesLast) {
    // Matches the length of a frame, so exactly one fixed step is due. It comes after Start and
    // before Update.
    engine.time().fixedDelta = 1.0 / 60.0;
    Add<Plain>(scene.CreateObject("solo"), "p");
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

// Makes a new object with a Ticker during its first Update.
class Spawner : public engine::Component {
protected:
    void Update() override {
        journal.push_back("spawner.Update");
        // Limits the spawning to the first Update, so the second frame shows only the child's own
        // hooks.
        if (spawned) return;
        spawned = true;
        Add<Ticker>(gameObject().scene().CreateObject("child"), "spawned");
        // Written after `Add` returns, so the journal shows whether the child woke inside the call
        // or later.
        journal.push_back("spawner.after-spawn");
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameWakesAtOnceAndStartsBeforeItsFirstUpdateNextFrame) {
    scene.CreateObject("spawner").AddComponent<Spawner>();
    engine.Step();
    // The child wakes in the middle of the frame but gets neither Start nor Update in it. In the
    // next frame its Start runs ahead of every Update, even that of the spawner.
    EXPECT_THAT(Take(), ElementsAre("spawner.Update", "spawned.Awake", "spawner.after-spawn"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("spawned.Start", "spawner.Update", "spawned.Update"));
}

TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectWakeOnlyWhenItIsActivated) {
    GameObject& parent = scene.CreateObject("parent");
    // Switched off before the child exists, so the child is created under an inactive parent. Its
    // own flag stays on, and only its state in the hierarchy is off.
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.transform());
    Add<Plain>(child, "p");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    engine.Step();
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable"));
    engine.time().fixedDelta = 1.0;
    engine.Step();
    // Drops the frame that contains Start, so that a second Start after the next activation would
    // stand out.
    Take();

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable"));
    parent.SetActive(true);
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "p.Update", "p.LateUpdate")) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenFirstEnabled) {
    GameObject& object = scene.CreateObject("o");
    Plain& p = Add<Plain>(object, "p");
    // Awake and OnEnable have already run inside `Add`. Disabling before the first frame holds
    // back Start, which then waits for the component to be enabled again.
    p.SetEnabled(false);
    engine.time().fixedDelta = 1.0;
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));

    p.SetEnabled(true);
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
    EXPECT_TRUE(p.isActiveAndEnabled());
}

// Destroys the object named `target` during its Update.
class Destroyer : public engine::Component {
public:
    std::string target;

protected:
    void Update() override {
        // `Find` returns null once the victim is gone, so later frames do nothing.
        if (GameObject* victim = gameObject().scene().Find(target)) engine::Destroy(*victim);
    }
};

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
    // Created before the victim, so its Update comes first in the frame. The victim's Update after
    // it shows that the destruction is put off.
    GameObject& killer = scene.CreateObject("killer");
    killer.AddComponent<Destroyer>().target = "victim";
    GameObject& victim = scene.CreateObject("victim");
    Add<Plain>(victim, "victim");
    GameObject& child = scene.CreateObject("child", &victim.transform());
    Add<Plain>(child, "child");
    // Refs turn false when their object is destroyed, so they can be tested afterwards, unlike the
    // plain references.
    engine::Ref<GameObject> victimRef = victim;
    engine::Ref<GameObject> childRef = child;
    engine.time().fixedDelta = 1.0;
    Take();

    engine.Step();
    // The victim still updates in the frame it was destroyed in, then goes.
    EXPECT_THAT(Take(), ElementsAre("victim.Start", "child.Start", "victim.Update", "child.Update", "victim.LateUpdate",
                                    "child.LateUpdate", "victim.OnDisable", "child.OnDisable", "victim.OnDestroy",
                                    "child.OnDestroy"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    // Only the killer is left.
    EXPECT_EQ(scene.objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
    GameObject& object = scene.CreateObject("o");
    Plain& doomed = Add<Plain>(object, "doomed");
    Add<Ticker>(object, "kept");
    engine::Ref<Plain> ref = doomed;
    engine.time().fixedDelta = 1.0;
    engine.Step();
    Take();

    // Called between two frames, so the component still takes part in the whole next frame before
    // it goes. The ticker records no LateUpdate, hence its single entry.
    engine::Destroy(doomed);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("doomed.Update", "kept.Update", "doomed.LateUpdate", "doomed.OnDisable",
                                    "doomed.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
    EXPECT_NE(object.GetComponent<Ticker>(), nullptr);
}

TEST_F(LifecycleTest, EngineShutdownDisablesAndDestroysEverything) {
    {
        // A second engine next to the fixture's, in a block of its own so that it is destroyed
        // before the journal is read. No frame ran in it, and the component gets its final hooks
        // all the same.
        Engine local;
        Add<Plain>(local.scene().CreateObject("o"), "p");
        Take();
    }
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "p.OnDestroy"));
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveObjectsAndKeepsCreationOrder) {
    // Created first, so a search that did not skip inactive objects would return this one.
    GameObject& hidden = scene.CreateObject("off");
    Add<Ticker>(hidden, "off");
    hidden.SetActive(false);
    GameObject& first = scene.CreateObject("first");
    Add<Ticker>(first, "first");
    Add<Ticker>(scene.CreateObject("second"), "second");

    ASSERT_NE(engine::FindFirst<Ticker>(), nullptr);
    EXPECT_EQ(&engine::FindFirst<Ticker>()->gameObject(), &first);
    EXPECT_EQ(engine::FindFirst<Plain>(), nullptr);
    EXPECT_EQ(scene.FindAll<Ticker>().size(), 2u);
    // Passing true counts inactive objects as well.
    EXPECT_EQ(scene.FindAll<Ticker>(true).size(), 3u);
}

TEST_F(LifecycleTest, ClearKeepsObjectsMarkedToSurviveLoadsWithTheirChildren) {
    GameObject& holder = scene.CreateObject("holder");
    // The parent's offset makes world and local position differ: 5 + 1 = 6 in x. Moving the object
    // to the root must keep the world position, (6, 2, 3).
    holder.transform().SetPosition({5, 0, 0});
    GameObject& manager = scene.CreateObject("manager", &holder.transform());
    manager.transform().SetLocalPosition({1, 2, 3});
    scene.CreateObject("child", &manager.transform());
    scene.CreateObject("level");

    scene.DontDestroyOnLoad(manager);
    EXPECT_EQ(manager.transform().parent(), nullptr) << "a kept object is moved to the root";
    EXPECT_EQ(manager.transform().position(), engine::Vec3(6, 2, 3));

    // The mark covers the whole subtree, so the child stays without one of its own. The former
    // parent and the level object go, and no frame is needed for that.
    scene.Clear(true);
    std::vector<std::string> names;
    for (const auto& o : scene.objects()) names.push_back(o->name());
    EXPECT_THAT(names, ElementsAre("manager", "child"));
    // With false the marks no longer count, and the scene ends up empty.
    scene.Clear(false);
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(LifecycleTest, HiddenObjectsAreLeftOutOfListings) {
    scene.CreateObject("seen");
    scene.CreateObject("holder").SetHidden(true);
    const auto listed = scene.ListedObjects();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->name(), "seen");
    // Hiding affects only the listing. The object is still part of the scene.
    EXPECT_EQ(scene.objects().size(), 2u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    GameObject& mover = scene.CreateObject("mover");
    Add<Plain>(mover, "m");
    Take();
    // The hook fires inside this call, without waiting for a frame, although the object's own
    // active flag was never touched.
    mover.transform().SetParent(&off.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    EXPECT_THAT(Take(), ElementsAre("m.OnDisable"));
}

}  // namespace
