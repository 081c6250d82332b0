/*
 * Drives a box trigger and a moving sphere through real physics frames and checks which enter,
 * stay and exit messages each object hears. A rig builds a new engine with both objects for each
 * test, and a listener on each object appends to one shared log, so the order of messages across
 * the two objects can be compared. A test moves, switches off or destroys something, runs frames
 * so that physics can step, then takes the log. Taking the log also empties it, so each check sees
 * just what happened since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

// Writes down what its object hears: "enter zone", "stay zone", "exit zone" ...
class ContactLog : public engine::Component, public engine::PhysicsEventReceiver {
public:
    // Borrowed, not owned: the rig sets it right after adding the component, and while it is null
    // the messages are dropped.
    std::vector<std::string>* log = nullptr;

    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

private:
    // The listener's own object is named first, so "zone enter walker" means the zone was told
    // about the walker.
    void Write(const char* what, engine::Collider& other) {
        if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

struct TriggerRig {
    // Must stay above zone and walker: members are built in declaration order, and their
    // initialisers already call engine.scene().
    engine::Engine engine;
    std::vector<std::string> log;
    engine::GameObject& zone = engine.scene().CreateObject("zone");
    engine::GameObject& walker = engine.scene().CreateObject("walker");

    TriggerRig() {
        engine::BoxCollider& box = zone.AddComponent<engine::BoxCollider>();
        box.size = Vec3(2.0f);
        box.isTrigger = true;
        zone.AddComponent<ContactLog>().log = &log;
        // At x = 10 with radius 0.5 the walker reaches no nearer than x = 9.5, so every test
        // starts with the pair apart.
        walker.transform().SetPosition({10, 0, 0});
        walker.AddComponent<engine::SphereCollider>().radius = 0.5f;
        walker.AddComponent<ContactLog>().log = &log;
    }
    // Enough frames for at least one physics step.
    void Steps(int frames = 2) { engine.RunFrames(frames); }
    // Hands over the lines and leaves the same vector empty, so the listeners' pointers to it stay
    // valid.
    std::vector<std::string> Heard() { return std::exchange(log, {}); }
};

TEST(PhysicsTrigger, EnterStayAndExitComeOnceEachInOrderToBothObjects) {
    TriggerRig rig;
    rig.Steps();
    EXPECT_TRUE(rig.Heard().empty()) << "apart: nothing";

    rig.walker.transform().SetPosition({0, 0, 0});
    rig.engine.Step();
    rig.engine.Step();
    const std::vector<std::string> entered = rig.Heard();
    // A lower bound, because stay messages may already follow within these two frames; only the
    // first two lines are fixed.
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[0], "zone enter walker");
    EXPECT_EQ(entered[1], "walker enter zone");
    for (std::size_t i = 2; i < entered.size(); ++i) EXPECT_NE(entered[i].find(" stay "), std::string::npos);

    rig.Steps(6);
    const std::vector<std::string> staying = rig.Heard();
    ASSERT_FALSE(staying.empty());
    for (const std::string& line : staying) EXPECT_NE(line.find(" stay "), std::string::npos) << line;

    rig.walker.transform().SetPosition({10, 0, 0});
    rig.Steps();
    // Compared exactly, so a last stay slipping in before or after the exits would fail here.
    EXPECT_EQ(rig.Heard(), (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
    rig.Steps(6);
    EXPECT_TRUE(rig.Heard().empty()) << "gone: nothing more";
}

TEST(PhysicsTrigger, LeavingByBeingDisabledInsideStillExitsOnceAndComingBackEntersAgain) {
    // One way of leaving without moving, and its reverse. The lambdas capture nothing, so they
    // convert to plain function pointers and work on whichever rig they are given.
    struct Case {
        const char* what;
        void (*off)(TriggerRig&);
        void (*on)(TriggerRig&);
        std::vector<std::string> exits;  // who hears the exit
    };
    // A deactivated walker does not hear its own exit, so that case expects the zone's line alone.
    // Disabling just a collider leaves both objects active, and both hear it.
    const Case cases[] = {
        {"walker's collider disabled",
         [](TriggerRig& r) { r.walker.GetComponent<engine::SphereCollider>()->SetEnabled(false); },
         [](TriggerRig& r) { r.walker.GetComponent<engine::SphereCollider>()->SetEnabled(true); },
         {"zone exit walker", "walker exit zone"}},
        {"walker deactivated", [](TriggerRig& r) { r.walker.SetActive(false); },
         [](TriggerRig& r) { r.walker.SetActive(true); }, {"zone exit walker"}},
        {"trigger disabled", [](TriggerRig& r) { r.zone.GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         [](TriggerRig& r) { r.zone.GetComponent<engine::BoxCollider>()->SetEnabled(true); },
         {"zone exit walker", "walker exit zone"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TriggerRig rig;
        rig.walker.transform().SetPosition({0, 0, 0});
        rig.Steps(4);
        // Throws away the enter and stay lines, so the next check holds only what switching off
        // caused.
        rig.Heard();
        k.off(rig);
        rig.Steps();
        EXPECT_EQ(rig.Heard(), k.exits);
        rig.Steps(4);
        EXPECT_TRUE(rig.Heard().empty());
        k.on(rig);
        rig.Steps();
        const std::vector<std::string> back = rig.Heard();
        ASSERT_GE(back.size(), 2u);
        EXPECT_EQ(back[0], "zone enter walker");
        EXPECT_EQ(back[1], "walker enter zone");
    }
}

TEST(PhysicsTrigger, ADestroyedVisitorExitsOnceAndNothingIsToldAfterIt) {
    TriggerRig rig;
    rig.walker.transform().SetPosition({0, 0, 0});
    rig.Steps(4);
    rig.Heard();
    engine::Destroy(rig.walker);
    rig.Steps(4);
    // The zone's listener reads the visitor's name through the collider it is handed, so the
    // walker must still be readable when the exit is delivered. The walker itself hears nothing.
    EXPECT_EQ(rig.Heard(), std::vector<std::string>{"zone exit walker"});
}

TEST(PhysicsTrigger, CollidersOfOneObjectAndTwoSolidCollidersDoNotTrigger) {
    TriggerRig rig;
    rig.zone.AddComponent<engine::SphereCollider>().radius = 0.5f;  // a solid shape inside its own trigger
    engine::GameObject& rock = rig.engine.scene().CreateObject("rock");
    // The same spot as the walker, which also has a listener, so a message to either of the two
    // would show up in the log.
    rock.transform().SetPosition({10, 0, 0});
    rock.AddComponent<engine::BoxCollider>();
    rock.AddComponent<ContactLog>().log = &rig.log;  // overlaps the walker, neither is a trigger
    rig.Steps(4);
    EXPECT_TRUE(rig.Heard().empty());
}

}  // namespace
