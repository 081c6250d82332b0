// Finding components by class: subclasses count, order follows the objects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"

namespace {

// Sniper and Gunner derive from Shooter so that a search for Shooter has subclasses to find.
// Unrelated must be left out of that search.
struct Shooter : engine::Component {};
struct Sniper : Shooter {};
struct Gunner : Shooter {};
struct Unrelated : engine::Component {};

// An interface beside Component, as buttons implement one.
struct Aimable {
    // The virtual destructor makes the type polymorphic, which a dynamic_cast from a Component to
    // this unrelated base needs.
    virtual ~Aimable() = default;
};
struct Turret : engine::Component, Aimable {};

// Components are added to c first and to a later, so a list kept in order of adding would fail.
// The expected order is by object, then by order of adding within one object, which puts cSniper
// before cShooter.
TEST(ComponentLookup, FindAllListsSubclassesInObjectOrderWhateverOrderTheyWereAdded) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::GameObject& a = scene.CreateObject("a");
    engine::GameObject& b = scene.CreateObject("b");
    engine::GameObject& c = scene.CreateObject("c");
    Sniper& cSniper = c.AddComponent<Sniper>();
    c.AddComponent<Unrelated>();
    Shooter& aShooter = a.AddComponent<Shooter>();
    Gunner& bGunner = b.AddComponent<Gunner>();
    Shooter& cShooter = c.AddComponent<Shooter>();

    EXPECT_EQ(scene.FindAll<Shooter>(), (std::vector<Shooter*>{&aShooter, &bGunner, &cSniper, &cShooter}));
    EXPECT_EQ(scene.FindFirst<Shooter>(), &aShooter);
    EXPECT_EQ(scene.FindFirst<Sniper>(), &cSniper);
    EXPECT_EQ(scene.FindAll<Gunner>(), (std::vector<Gunner*>{&bGunner}));
    EXPECT_EQ(c.GetComponents<Shooter>(), (std::vector<Shooter*>{&cSniper, &cShooter}));
    EXPECT_EQ(c.GetComponent<Gunner>(), nullptr);
    // Exactly the five components added above, so the objects' transforms are not counted.
    EXPECT_EQ(scene.FindAll<engine::Component>().size(), 5u);
}

TEST(ComponentLookup, InactiveObjectsAndDestroyedComponentsAreLeftOut) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::GameObject& kept = scene.CreateObject("kept");
    engine::GameObject& hidden = scene.CreateObject("hidden");
    engine::GameObject& doomed = scene.CreateObject("doomed");
    Shooter& keptShooter = kept.AddComponent<Shooter>();
    Sniper& hiddenSniper = hidden.AddComponent<Sniper>();
    Gunner& doomedGunner = doomed.AddComponent<Gunner>();
    Shooter& loose = kept.AddComponent<Shooter>();
    hidden.SetActive(false);

    // The loose component was added last but belongs to the first object, so it comes before
    // doomedGunner.
    EXPECT_EQ(scene.FindAll<Shooter>(), (std::vector<Shooter*>{&keptShooter, &loose, &doomedGunner}));
    EXPECT_EQ(scene.FindAll<Shooter>(true),
              (std::vector<Shooter*>{&keptShooter, &loose, &hiddenSniper, &doomedGunner}));
    EXPECT_EQ(scene.FindFirst<Sniper>(), nullptr);

    // One call takes a whole object and the other a single component, whose object must keep its
    // first Shooter. The frame after them lets the removal finish before the lists are read.
    engine::Destroy(doomed);
    engine::Destroy(loose);
    engine.Step();
    EXPECT_EQ(scene.FindAll<Shooter>(true), (std::vector<Shooter*>{&keptShooter, &hiddenSniper}));
    // New ones join the lists of their class.
    Gunner& late = scene.CreateObject("late").AddComponent<Gunner>();
    EXPECT_EQ(scene.FindAll<Shooter>(), (std::vector<Shooter*>{&keptShooter, &late}));
}

TEST(ComponentLookup, AnInterfaceBesideComponentIsFoundToo) {
    engine::Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("turret");
    // A component without the interface comes first, so the lookup has to skip it.
    object.AddComponent<Shooter>();
    Turret& turret = object.AddComponent<Turret>();
    // The Aimable part of a Turret may lie at another address than its Component part. The cast
    // gives the pointer that a correctly converted result must equal.
    EXPECT_EQ(object.GetComponent<Aimable>(), static_cast<Aimable*>(&turret));
    EXPECT_EQ(engine.scene().FindFirst<Aimable>(), static_cast<Aimable*>(&turret));
}

}  // namespace
