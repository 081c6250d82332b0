/*
 * Instantiates the game's own trap templates and checks that the copies carry the components,
 * layers and references the trap code works with. A fixture builds a fresh engine over the real
 * assets for each test. One table-driven test inspects every listed trap without running a frame.
 * The others step the engine to watch the spikes rise and the electric chain end, once as a plain
 * copy and once as a copy lent by the effect pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/actors/Projectile.h"
#include "game/core/EffectPool.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace {

// The game's own trap templates, over the game's content.
class ShippedTraps : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        // Climbs two folders up from the fixtures to the real assets, so an edit to a shipped
        // template can make these tests fail.
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
    }
    engine::GameObject* Make(const engine::TemplateRef& tmpl, engine::Vec3 at) {
        return engine::Instantiate(tmpl, at, engine::IdentityQuat());
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
};

// The kind of shot a trap's template must produce. None skips the shot checks altogether.
enum class Shot { None, Projectile, Grenade };

// One row of expectations. The flags are compared for equality, so a false flag is checked too and
// is not a "don't care".
struct TrapCase {
    const char* path;
    TrapType type;
    bool turns;    // has a rotating top
    Shot shot;
    bool trigger;  // reacts to enemies stepping in
};

// True only if the reference is set and its object sits under the root. An empty reference gives
// false instead of crashing, so one call covers both "is assigned" and "belongs to this copy".
bool Within(const engine::Ref<engine::GameObject>& part, const engine::GameObject& root) {
    const engine::GameObject* object = part.get();
    return object && object->transform().IsChildOf(root.transform());
}

TEST_F(ShippedTraps, EveryTrapCarriesWhatItsTypeNeeds) {
    const TrapCase cases[] = {
        {"templates/traps/Trap_Spike.json", TrapType::SpikeTrap, false, Shot::None, true},
        {"templates/traps/Trap_Slow.json", TrapType::SlowTrap, false, Shot::None, true},
        {"templates/traps/Trap_Turret.json", TrapType::Turret, true, Shot::Projectile, false},
        {"templates/traps/Trap_ArrowShooter.json", TrapType::ArrowShooter, true, Shot::Projectile, false},
        {"templates/traps/Trap_GrenadeLauncher.json", TrapType::GrenadeLauncher, true, Shot::Grenade, false},
        {"templates/traps/Trap_FlameThrower.json", TrapType::FlameThrower, true, Shot::Projectile, false},
        {"templates/traps/Trap_Electric.json", TrapType::EletricTrap, false, Shot::None, false},
        {"templates/traps/Trap_MachineGun.json", TrapType::MachineGun, true, Shot::Projectile, false},
    };
    float x = 0.0f;
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Copies stay in the scene for the whole loop, so they are spaced 20 units apart: the
        // first at x = 20, the eighth at x = 160.
        x += 20.0f;
        engine::GameObject* trap = Make(content->LoadTemplate(c.path), engine::Vec3(x, 0.0f, 0.0f));
        // A failed ASSERT leaves the whole test, so the rows after it go unchecked, while a failed
        // EXPECT lets the loop go on. The trace above names the template in either case.
        ASSERT_NE(trap, nullptr);
        EXPECT_TRUE(trap->CompareTag("Trap"));
        EXPECT_EQ(trap->layer(), engine::Layers::NameToLayer("Trap"));

        const TrapController* controller = trap->GetComponent<TrapController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->trapType, c.type);
        EXPECT_TRUE(controller->targetLayer.Contains(engine::Layers::NameToLayer("Enemy")));
        // For a trap that does not turn, this passes when the top is unset: Within gives false,
        // which equals turns = false.
        EXPECT_EQ(Within(controller->rotatingTop, *trap), c.turns) << "a top to turn, under the trap";

        if (c.shot != Shot::None) {
            EXPECT_TRUE(Within(controller->projectileSpawnPoint, *trap));
            ASSERT_TRUE(controller->projectileTemplate);
            // The shot is made from the template the controller itself holds, so a reference to
            // the wrong template shows up here as a missing component.
            engine::GameObject* shot = Make(controller->projectileTemplate, engine::Vec3(x, 50.0f, 0.0f));
            ASSERT_NE(shot, nullptr);
            const engine::Rigidbody* body = shot->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr) << "the trap sets the shot's velocity on its body";
            if (c.shot == Shot::Grenade) {
                EXPECT_NE(shot->GetComponent<ExplosiveProps>(), nullptr);
                EXPECT_TRUE(body->useGravity) << "a grenade flies an arc";
                const engine::SphereCollider* hull = shot->GetComponent<engine::SphereCollider>();
                ASSERT_NE(hull, nullptr);
                EXPECT_FALSE(hull->isTrigger) << "it lands and rests on the ground";
            } else {
                EXPECT_NE(shot->GetComponent<Projectile>(), nullptr);
                EXPECT_FALSE(body->useGravity);
            }
            // The shot was made only to be inspected. Later rows make their own.
            engine::Destroy(*shot);
        }
        if (c.type == TrapType::EletricTrap) {
            EXPECT_TRUE(controller->electricChainVFX);
        }
        if (c.type == TrapType::FlameThrower) {
            const engine::ParticleSystem* flame = controller->flameFX.get();
            ASSERT_NE(flame, nullptr);
            // The flame has to be the one inside this copy, since the controller plays whatever
            // system it refers to.
            EXPECT_TRUE(flame->gameObject().transform().IsChildOf(trap->transform()));
            EXPECT_FALSE(flame->playOnAwake) << "the flame burns only while there is a target";
        }

        // Checked for every row, because health does not depend on the trap type.
        const TrapHealth* health = trap->GetComponent<TrapHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_NE(health->healthSlider.get(), nullptr);
        EXPECT_TRUE(Within(health->healthCanvas, *trap));
        EXPECT_FLOAT_EQ(health->maxHealth, 100.0f);

        const engine::Animator* animator = trap->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller, "Trap");

        // A trap may hold several colliders, so they are sorted by role: at least one non-trigger
        // makes it solid, and a trigger sphere is its area. A trigger of another shape counts as
        // neither, and of several trigger spheres the last is kept.
        bool solid = false;
        const engine::SphereCollider* area = nullptr;
        for (const engine::Collider* collider : trap->GetComponents<engine::Collider>()) {
            if (!collider->isTrigger) solid = true;
            if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider); sphere && sphere->isTrigger) {
                area = sphere;
            }
        }
        EXPECT_TRUE(solid) << "zombies can hit it";
        EXPECT_EQ(area != nullptr, c.trigger);
        if (area) {
            // The radius is stored twice, on the collider and on the controller, and the two may
            // differ by a quarter unit: a controller radius of 2 accepts a trigger from 1.75 to
            // 2.25.
            EXPECT_NEAR(area->radius, controller->areaOfEffectRadius, 0.25f);
        }
    }
}

TEST_F(ShippedTraps, ATrapsActivationRaisesItsSpikes) {
    engine::GameObject& trap = *Make(content->LoadTemplate("templates/traps/Trap_Spike.json"), engine::Vec3(0.0f));
    // Taken from the root itself, where the table test above also accepts an animator on a child.
    engine::Animator& animator = *trap.GetComponent<engine::Animator>();
    engine_->RunFrames(2);
    const engine::GameObject* spikes = nullptr;
    // Looks exactly two levels down, trap to model to part. Renaming the "Spikes" part or nesting
    // it deeper leaves the pointer null and fails the assertion below.
    for (const engine::Transform* model : trap.transform().children()) {
        for (const engine::Transform* part : model->children()) {
            if (part->gameObject().name() == "Spikes") spikes = &part->gameObject();
        }
    }
    ASSERT_NE(spikes, nullptr);
    const float rest = spikes->transform().position().y;
    EXPECT_LT(rest, 0.0f) << "sunk into the plate at rest";
    animator.SetTrigger("Activate");
    // Twelve frames are 0.2 s. By then the spikes must be more than 0.3 above rest while the state
    // is still "Activate", so a much slower or much shorter clip fails.
    engine_->RunFrames(12);
    EXPECT_EQ(animator.state(), "Activate");
    EXPECT_GT(spikes->transform().position().y, rest + 0.3f);
}

TEST_F(ShippedTraps, AnElectricChainRemovesItself) {
    // Held through a Ref, which reads as null once the object is gone. A raw pointer could not be
    // tested after the removal.
    engine::Ref<engine::GameObject> chain(Make(content->LoadTemplate("templates/traps/Electric_Chain.json"), engine::Vec3(0.0f)));
    ASSERT_NE(chain.get(), nullptr);
    engine_->RunFrames(6);
    EXPECT_NE(chain.get(), nullptr) << "seen for a moment";
    engine_->RunFrames(54);  // one second in all
    EXPECT_EQ(chain.get(), nullptr);
}

TEST_F(ShippedTraps, ALentChainGoesBackToThePoolAndStartsOverWhenLentAgain) {
    const engine::TemplateRef chain = content->LoadTemplate("templates/traps/Electric_Chain.json");
    // The last argument of 0 sets no time for the return, so it is the chain's own timing that has
    // to bring the copy back.
    engine::GameObject* first = EffectPool::Spawn(chain, engine::Vec3(0.0f), engine::IdentityQuat(), 0.0f);
    ASSERT_NE(first, nullptr);
    engine_->RunFrames(60);
    EXPECT_FALSE(first->activeInHierarchy()) << "back in the pool, though lent for good";
    EXPECT_EQ(EffectPool::Instance()->InUse(), 0u);
    // The pool switches a returned copy off without destroying it, which is why the raw pointer
    // can still be compared with the new loan.
    engine::GameObject* again = EffectPool::Spawn(chain, engine::Vec3(0.0f), engine::IdentityQuat(), 0.0f);
    EXPECT_EQ(again, first) << "the copy is reused";
    // If the elapsed time carried over from the first loan, the copy would already be due back and
    // this short run would find it inactive.
    engine_->RunFrames(6);
    EXPECT_TRUE(again->activeInHierarchy()) << "its time started over";
    engine_->RunFrames(54);
    EXPECT_FALSE(again->activeInHierarchy());
}

}  // namespace
