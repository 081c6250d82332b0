#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/traps/TrapHealth.h"

namespace {

class TrapHealthRun : public ::testing::Test {
protected:
    void SetUp() override {
        trap = &engine_.scene().CreateObject("Trap");
        collider = &trap->AddComponent<engine::SphereCollider>();
        renderer = &engine::CreateObject("Barrel", &trap->transform()).AddComponent<engine::MeshRenderer>();
        health = &trap->AddComponent<TrapHealth>();
        engine_.Step();
    }

    engine::Engine engine_;
    engine::GameObject* trap = nullptr;
    engine::SphereCollider* collider = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    TrapHealth* health = nullptr;
};

TEST_F(TrapHealthRun, HitsWearItDownUntilItIsDestroyedAndSwitchedOff) {
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f) << "full at creation";
    health->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.7f);
    EXPECT_FALSE(health->isDestroyed);
    health->TakeDamage(70.0f);
    EXPECT_TRUE(health->IsDestroyed()) << "exactly zero destroys";
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(health->enabled());
    health->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f) << "a destroyed trap takes no more";
}

}  // namespace
