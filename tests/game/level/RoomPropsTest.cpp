/*
 * Checks that props listed on a level layout are made when the layout is first switched on, and
 * are reused and armed again on later showings. The fixture builds an inactive layout with two
 * real templates and one empty entry, and the tests then drive it by switching the layout on and
 * off. What was made is read back through the placed list, whose slots match the entries by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/level/RoomProps.h"

namespace {

// The game's own mine and barrel, laid out by a RoomProps.
class RoomPropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        engine::StoredSettings::DeleteAll();
        layout = &engine_->scene().CreateObject("Combat Props");
        // Switched off before the component is added, so the list below is filled before the first
        // showing reads it.
        layout->SetActive(false);
        layout->transform().SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
        props = &layout->AddComponent<RoomProps>();
        // Positions are local to the layout: the barrel's (1, 0, 2) under a layout at (10, 0, 0)
        // ends up at (11, 0, 2) in the world.
        props->props = {{content->LoadTemplate("templates/fx/Barrel.json"), engine::Vec3(1.0f, 0.0f, 2.0f), 90.0f},
                        {content->LoadTemplate("templates/fx/Mine.json"), engine::Vec3(-3.0f, 0.0f, 0.0f), 0.0f},
                        {engine::TemplateRef{}, engine::Vec3(0.0f), 0.0f}};
    }
    // Works after the first showing and for slots 0 and 1; slot 2 belongs to the empty entry and
    // holds nothing to dereference.
    ExplosiveProps& Prop(std::size_t i) { return *props->placed()[i]->GetComponent<ExplosiveProps>(); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    engine::GameObject* layout = nullptr;
    RoomProps* props = nullptr;
};

TEST_F(RoomPropsTest, TheFirstShowingMakesEachPropAtItsPlaceUnderTheLayout) {
    layout->SetActive(true);
    ASSERT_EQ(props->placed().size(), 3u);
    ASSERT_TRUE(props->placed()[0]);
    ASSERT_TRUE(props->placed()[1]);
    EXPECT_FALSE(props->placed()[2]) << "an empty entry makes nothing";
    const engine::Transform& barrel = props->placed()[0]->transform();
    EXPECT_EQ(barrel.parent(), &layout->transform());
    EXPECT_NEAR(glm::distance(barrel.position(), engine::Vec3(11.0f, 0.0f, 2.0f)), 0.0f, 1e-5f);
    // The dot product of two unit vectors reaches 1 when they point the same way, so this checks
    // the whole direction with one number.
    EXPECT_NEAR(glm::dot(barrel.forward(), engine::Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f) << "turned by its yaw";
    EXPECT_EQ(Prop(1).m_propsType, eExplosiveProps::Mine);
}

TEST_F(RoomPropsTest, ThePropsSpentInOneFightAreBackArmedForTheNextWithoutNewCopies) {
    layout->SetActive(true);
    engine_->Step();
    const engine::GameObject* barrel = props->placed()[0].get();
    Prop(0).Explode();
    ASSERT_TRUE(Prop(0).destroyed);
    // With more than a second still to run, the prop's own timer cannot explain its return below.
    EXPECT_GT(Prop(0).SecondsUntilRespawn(), 1.0f) << "its own timer is far off";

    layout->SetActive(false);  // the room ends
    layout->SetActive(true);   // the next fight
    EXPECT_EQ(props->placed()[0].get(), barrel);
    EXPECT_FALSE(Prop(0).destroyed);
    EXPECT_FALSE(Prop(0).triggered());
    EXPECT_FALSE(Prop(1).destroyed) << "an untouched prop stays as it was";
    // Two entries made objects and the empty one did not; fresh copies on the second showing would
    // raise this count.
    EXPECT_EQ(layout->transform().childCount(), 2);
}

}  // namespace
