/*
 * Runs the game's own barrel, mine and acid blob templates in a real engine and checks what they
 * do to the objects around them. Templates come from the asset folder, while the bullet, trap,
 * player and ground are built in code with a tag, a layer and a collider. A test places its
 * objects, runs a few frames so they settle, moves the one that sets things off, then runs more
 * frames before it looks at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/BeamParticleEffect.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/traps/TrapHealth.h"

namespace {

// The game's own hazard templates, over the game's content.
class ShippedHazards : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        // Clears stored settings once the engine exists, so that no test begins with values left
        // by another.
        engine::StoredSettings::DeleteAll();
    }
    engine::GameObject& Make(const char* path, engine::Vec3 at) {
        return *engine::Instantiate(content->LoadTemplate(path), at, engine::IdentityQuat());
    }
    // The tag doubles as the object's name.
    engine::GameObject& ShippedTagged(const char* tag, const char* layer, engine::Vec3 at) {
        engine::GameObject& o = engine_->scene().CreateObject(tag);
        o.SetTag(tag);
        o.SetLayer(engine::Layers::NameToLayer(layer));
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>();
        return o;
    }
    void Frames(int n) { engine_->RunFrames(static_cast<std::uint64_t>(n)); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
};

TEST_F(ShippedHazards, ABarrelShotNextToAnotherSetsItOffAndTheirBlastWearsDownATrap) {
    ExplosiveProps& first = *Make("templates/fx/Barrel.json", engine::Vec3(0.0f)).GetComponent<ExplosiveProps>();
    ExplosiveProps& second =
        *Make("templates/fx/Barrel.json", engine::Vec3(3.0f, 0.0f, 0.0f)).GetComponent<ExplosiveProps>();
    // The barrels stand 3 apart and the trap 3 beyond the second, so it is 6 from the first.
    TrapHealth& trap = ShippedTagged("Trap", "Trap", engine::Vec3(6.0f, 0.0f, 0.0f)).AddComponent<TrapHealth>();
    engine::GameObject& bullet = ShippedTagged("Bullet", "Default", engine::Vec3(30.0f, 0.0f, 0.0f));
    Frames(2);
    // Two frames have passed with the bullet 30 units off; this jump puts it on the first barrel.
    bullet.transform().SetPosition(engine::Vec3(0.0f, 0.6f, 0.0f));
    Frames(2);
    EXPECT_TRUE(first.destroyed);
    EXPECT_TRUE(second.destroyed) << "caught in the first one's blast";
    EXPECT_LT(trap.currentHealth, trap.maxHealth) << "within the second one's blast";
}

TEST_F(ShippedHazards, AMineWarnsBeforeItBlowsAndAnAcidBlobLeavesItsPool) {
    ExplosiveProps& mine = *Make("templates/fx/Mine.json", engine::Vec3(0.0f)).GetComponent<ExplosiveProps>();
    engine::GameObject& walker = ShippedTagged("Player", "Player", engine::Vec3(30.0f, 0.0f, 0.0f));
    Frames(2);
    walker.transform().SetPosition(engine::Vec3(0.5f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(mine.triggered());
    EXPECT_NE(engine_->scene().FindFirst<BeamParticleEffect>(), nullptr);

    engine::GameObject& ground = ShippedTagged("Ground", "Ground", engine::Vec3(10.0f, -0.5f, 0.0f));
    AcidProjectile& blob =
        *Make("templates/fx/Acid_Blob.json", engine::Vec3(10.0f, 0.3f, 0.0f)).GetComponent<AcidProjectile>();
    Frames(1);
    // The collision is handed over directly, with its contact point on the ground and its normal
    // pointing up. No frame runs before the check, so the pool must exist when the call returns.
    blob.OnCollisionEnter(engine::Collision{ground.GetComponent<engine::Collider>(), engine::Vec3(10.0f, 0.0f, 0.0f),
                                            engine::Vec3(0.0f, 1.0f, 0.0f)});
    AcidPool* acid = engine_->scene().FindFirst<AcidPool>();
    ASSERT_NE(acid, nullptr);
    EXPECT_FLOAT_EQ(acid->duration, blob.acidDuration);
}

}  // namespace
