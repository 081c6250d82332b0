/*
 * Checks what an acid blob does from its throw to its end: which objects it strikes, what damage
 * it deals, and what pool it leaves behind. Most tests call its collision handler directly with a
 * chosen contact point, so the outcome does not depend on flight; one lets it fall through the
 * physics. A blob takes one Step to start before it is struck. On a strike it hands its duration,
 * damage rate and target kind to a new pool, and then vanishes shortly after.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/AcidProjectile.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

class AcidBlobRun : public HazardRig {
protected:
    // A blob with a body, a collider and a renderer, aimed at `target`.
    AcidProjectile& ThrowBlob(AcidProjectile::TargetType target, engine::Vec3 at = engine::Vec3(0.0f, 5.0f, 0.0f)) {
        engine::GameObject& o = engine_->scene().CreateObject("Blob");
        o.transform().SetPosition(at);
        // Without gravity the blob hangs where it was put, so it meets nothing until a test
        // strikes it.
        o.AddComponent<engine::Rigidbody>().useGravity = false;
        o.AddComponent<engine::SphereCollider>().radius = 0.2f;
        o.AddComponent<engine::MeshRenderer>().mesh = "Sphere";
        AcidProjectile& blob = o.AddComponent<AcidProjectile>();
        blob.targetType = target;
        blob.acidPoolTemplate = pool;
        blob.impactVFX = splash;
        // Differs from the 2 s and 5 a second that the pool tests use, so a pool carrying 3 and 8
        // shows that the blob passed them on.
        blob.acidDuration = 3.0f;
        blob.damagePerSecond = 8.0f;
        return blob;
    }
    static void Strike(AcidProjectile& blob, engine::GameObject& other, engine::Vec3 point) {
        // Stands in for the physics callback; the two objects need not touch.
        blob.OnCollisionEnter(engine::Collision{other.GetComponent<engine::Collider>(), point, engine::Vec3(0.0f)});
    }
    // Null while there is no pool, which the tests use to show that none was left.
    AcidPool* FirstPool() const { return engine_->scene().FindFirst<AcidPool>(); }
};

TEST_F(AcidBlobRun, AimedAtThePlayerItFliesPastTheTrainAndHitsThePlayerOnce) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(4.0f, 0.0f, 0.0f));
    TrainStates& train = MakeTrain(engine::Vec3(-4.0f, 0.0f, 0.0f));
    AcidProjectile& blob = ThrowBlob(AcidProjectile::TargetType::Player);
    engine_->Step();

    Strike(blob, train.gameObject(), engine::Vec3(-4.0f, 0.5f, 0.0f));
    EXPECT_FALSE(blob.collided());
    EXPECT_FLOAT_EQ(train.currentHealth, 100.0f);
    EXPECT_EQ(FirstPool(), nullptr);

    Strike(blob, player.gameObject(), engine::Vec3(4.0f, 0.5f, 0.0f));
    // The blob still exists for a moment after a strike, so a repeated contact must change
    // nothing: 90 health, not 80.
    Strike(blob, player.gameObject(), engine::Vec3(4.0f, 0.5f, 0.0f));
    EXPECT_TRUE(blob.collided());
    EXPECT_FLOAT_EQ(player.currentHealth, 90.0f) << "its damage, once";
    AcidPool* acid = FirstPool();
    ASSERT_NE(acid, nullptr);
    EXPECT_FLOAT_EQ(acid->duration, 3.0f);
    EXPECT_FLOAT_EQ(acid->damagePerSecond, 8.0f);
    EXPECT_EQ(acid->targetType, AcidPool::TargetType::Player);
    EXPECT_EQ(acid->transform().position(), engine::Vec3(4.0f, 0.5f, 0.0f)) << "no ground below: at the contact";
    // Hidden and without its collider at once, though the object itself stays a little longer.
    EXPECT_FALSE(blob.GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(blob.GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(Count("Splash"), 1);

    Wait(0.2f);
    EXPECT_EQ(Count("Blob"), 0) << "gone a tenth of a second after the strike";
    Wait(2.0f);
    EXPECT_EQ(Count("Splash"), 0);
    EXPECT_EQ(Count("Pool"), 1);
    // About 4.2 s after the strike, past the 3 s of acid and the pool's extra second.
    Wait(2.0f);
    EXPECT_EQ(Count("Pool"), 0) << "a second after the acid ends";
}

TEST_F(AcidBlobRun, OnTheGroundItLeavesAPoolJustAboveItAndHurtsNobody) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(10.0f, 0.0f, 10.0f));
    engine::GameObject& ground = MakeGround();
    AcidProjectile& blob = ThrowBlob(AcidProjectile::TargetType::Player);
    engine_->Step();
    Strike(blob, ground, engine::Vec3(1.0f, 0.3f, 2.0f));
    ASSERT_TRUE(blob.collided());
    ASSERT_NE(FirstPool(), nullptr);
    const engine::Vec3 at = FirstPool()->transform().position();
    // The contact was at a height of 0.3, but the pool drops to the ground and lies 0.05 above it.
    // Only the height changes; x and z stay with the contact.
    EXPECT_NEAR(at.y, 0.05f, 1e-4f) << "on the ground's top below the contact";
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f);
}

TEST_F(AcidBlobRun, ATrapStruckTakesTheDamageAndWithoutAPoolTemplateThatIsAll) {
    TrapHealth& trap = MakeTrap(engine::Vec3(2.0f, 0.0f, 0.0f));
    AcidProjectile& blob = ThrowBlob(AcidProjectile::TargetType::Any);
    // With no template the blob must still deal its damage and end normally, only without a pool.
    blob.acidPoolTemplate = {};
    engine_->Step();
    Strike(blob, trap.gameObject(), engine::Vec3(2.0f, 0.5f, 0.0f));
    EXPECT_TRUE(blob.collided());
    EXPECT_FLOAT_EQ(trap.currentHealth, 90.0f);
    EXPECT_EQ(FirstPool(), nullptr);
}

TEST_F(AcidBlobRun, AFallingBlobStrikesTheGroundThroughPhysics) {
    MakeGround();
    AcidProjectile& blob = ThrowBlob(AcidProjectile::TargetType::Player, engine::Vec3(0.0f, 2.0f, 0.0f));
    // ThrowBlob turned gravity off; here the collision has to come from the simulation and not
    // from Strike.
    blob.GetComponent<engine::Rigidbody>()->useGravity = true;
    Wait(0.2f);
    EXPECT_FALSE(blob.collided()) << "still in the air";
    // Covers the rest of the fall and the short delay before the struck blob is removed.
    Wait(1.0f);
    EXPECT_EQ(Count("Blob"), 0) << "struck and gone";
    ASSERT_NE(FirstPool(), nullptr);
    EXPECT_NEAR(FirstPool()->transform().position().y, 0.05f, 1e-3f);
}

TEST_F(AcidBlobRun, OneThatStrikesNothingGoesAfterTenSeconds) {
    ThrowBlob(AcidProjectile::TargetType::Any);
    // The two waits close in on the limit from both sides, 9.9 s and 10.1 s.
    Wait(9.9f);
    EXPECT_EQ(Count("Blob"), 1);
    Wait(0.2f);
    EXPECT_EQ(Count("Blob"), 0);
}

}  // namespace
