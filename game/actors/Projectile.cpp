/*
 * Carries a shot from launch to release and turns its trigger contacts into damage, effects and
 * pushes, chosen by the struck collider's tag. SetUp runs once per flight, on the first frame or
 * at an earlier hit, and fixes the damage and perk kinds; Update then steers homing shots and ends
 * old or distant ones. An enemy hit can start a bounce or let the shot pass through, otherwise it
 * ends in Release, which returns the object to its pool or destroys it. When a pooled copy is
 * enabled again its template values are put back, so a shooter must apply its own settings after
 * taking the copy and before SetUp.
 */
#include "game/actors/Projectile.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/actors/HorizontalPushDirection.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/camera/CameraManager.h"
#include "game/core/EffectPool.h"
#include "game/core/SimplePooling.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/SoundManager.h"
#include "game/perks/PerksData.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace {

// The three chances are drawn once per flight in DrawPerkKinds, and only while the matching perk
// is held.
constexpr float kFireChance = 0.3f;
constexpr float kSlowChance = 0.2f;
constexpr float kExplosiveChance = 0.2f;
constexpr int kMinBounces = 2;
constexpr int kMaxBounces = 3;
constexpr float kPerkBounceSearchRadius = 10.0f;
constexpr float kPerkBounceDamageFactor = 0.5f;
constexpr float kTrailScale = 3.0f;
constexpr float kSlowDuration = 5.0f;
constexpr float kSlowMultiplier = 0.8f;
constexpr float kExplosionTickDamage = 2.0f;
constexpr float kExplosionTickInterval = 5.0f;
constexpr float kPushTime = 0.3f;
constexpr float kBounceHold = 0.1f;
constexpr float kEffectLife = 2.0f;
constexpr float kEffectRaise = 0.5f;
constexpr engine::Vec3 kHomingAimOffset{0.0f, 1.0f, 0.0f};

void ShakeCamera() {
    if (CameraManager* cameras = CameraManager::Existing()) cameras->Shake(0.2f, 0.5f, 2.0f);
}

// A missing perks table counts as holding nothing, so callers need no null test of their own.
bool PerkHeld(const PerksData* perks, PerkType type) { return perks && perks->GetCurrentUsage(type) > 0; }

// The enemy a collider belongs to, as its object: the controller's, else the collider's own.
engine::GameObject& EnemyObjectOf(engine::Collider& collider) {
    // An enemy may have several colliders. Mapping them to the controller's object lets AlreadyHit
    // recognise the enemy whichever of them was struck.
    if (EnemyAIController* enemy = collider.gameObject().GetComponentInParent<EnemyAIController>())
        return enemy->gameObject();
    return collider.gameObject();
}

}  // namespace

Projectile* Projectile::TakeFrom(SimplePooling& pool) {
    engine::GameObject* made = pool.Spawn();
    if (!made) return nullptr;
    Projectile* projectile = made->GetComponent<Projectile>();
    if (!projectile) {
        // The copy has already left the pool, so it is handed back before reporting failure;
        // otherwise each failed call would strand one object.
        pool.BackToPool(made);
        return nullptr;
    }
    // Release reads this to choose between returning the object and destroying it. ResetRunState
    // leaves it alone.
    projectile->pool_ = &pool;
    return projectile;
}

void Projectile::Awake() {
    // Perk draws and explosive hits overwrite configured fields, so the values are copied here,
    // before the first flight, for Restore to put back.
    template_ = Capture();
    rb = GetComponent<engine::Rigidbody>();
}

void Projectile::OnEnable() {
    // On the first enable the fields still hold their template values; later enables mean a pooled
    // copy is being reused.
    if (enabledBefore_) ResetRunState();
    enabledBefore_ = true;
}

void Projectile::Start() {
    if (setUpPending_) SetUp();
}

void Projectile::SetUp() {
    // Start, Update and OnTriggerEnter all test this flag, so whichever comes first does the work
    // for this flight. A reused copy hit before SetUp would otherwise deal 0 damage.
    setUpPending_ = false;
    rb = GetComponent<engine::Rigidbody>();
    currentDamage = damage;
    // maxDistance is measured from here, so the shooter must have placed the shot before SetUp
    // runs.
    launchPosition_ = transform().position();
    lifeTimer_ = 0.0f;
    if (isPlayerProjectile) DrawPerkKinds();
    // Comes after the perk draw, which may change useGravity.
    if (engine::Rigidbody* body = rb.get()) body->useGravity = useGravity;
}

void Projectile::DrawPerkKinds() {
    const PerksData* perks = DataManager::GetPerksData();
    canPassThrough = PerkHeld(perks, PerkType::PiercingBullet);
    // For the player's shots the perks replace the template's values: without piercing or bouncing
    // the shot falls under gravity, even if the template turned that off.
    useGravity = !canPassThrough;
    fireBullet = PerkHeld(perks, PerkType::FireBullet) && engine::Random::Value() < kFireChance;
    bouncingBullet = PerkHeld(perks, PerkType::BouncingBullet);
    slowingBullet = PerkHeld(perks, PerkType::SlowDownBullet) && engine::Random::Value() < kSlowChance;
    explosiveBullet = PerkHeld(perks, PerkType::ExplosiveBullet) && engine::Random::Value() < kExplosiveChance;
    isFirstBullet = PerkHeld(perks, PerkType::FirstBullet);
    // Must follow the piercing lines above, because it overrides canPassThrough and useGravity.
    // Passing through keeps the shot alive when a hit finds no further enemy but bounces remain.
    if (bouncingBullet) {
        canPassThrough = true;
        // The bounds passed are 2 and 4; with the upper one left out, the draw gives 2 or 3
        // bounces.
        maxBounces = engine::Random::Range(kMinBounces, kMaxBounces + 1);
        useGravity = false;
        bounceSearchRadius = kPerkBounceSearchRadius;
        damageDecreasePerBounce = kPerkBounceDamageFactor;
    }
    if (fireBullet || explosiveBullet) {
        ShowFireTrail();
        isCritical = true;
    }
}

void Projectile::ShowFireTrail() {
    if (engine::GameObject* kept = trail_.get()) {
        kept->SetActive(true);  // a pooled copy keeps the trail it made before
        return;
    }
    if (!fireTrail) return;
    engine::GameObject* made = engine::Instantiate(fireTrail, &transform());
    if (!made) return;
    // Scaling happens only when the trail is made. The early return for a kept trail stops it from
    // growing to 9 times its size on a second fire shot.
    made->transform().SetLocalScale(made->transform().localScale() * kTrailScale);
    trail_ = made;
}

void Projectile::Update() {
    // Covers a reused copy, whose pending flag was raised again by ResetRunState.
    if (setUpPending_) SetUp();
    if (released_) return;
    const float dt = engine::Time::Delta();
    // Steering would undo the direction a bounce has just set. homingTimer advances only in Steer,
    // so the homing time also stands still during the hold.
    if (isHoming && homingTimer < homingDuration && !isBouncing) Steer(dt);
    lifeTimer_ += dt;
    const bool tooOld = maxLifetime > 0.0f && lifeTimer_ >= maxLifetime;
    // This is the straight line from the launch point, not the path flown, so a bouncing shot can
    // travel further than maxDistance in total.
    const bool tooFar = maxDistance > 0.0f && glm::length(transform().position() - launchPosition_) >= maxDistance;
    if (tooOld || tooFar) Release();
}

void Projectile::Steer(float dt) {
    if (engine::GameObject* target = homingTarget.get()) {
        const engine::Vec3 aim = target->transform().position() + kHomingAimOffset - transform().position();
        // Normalising a vector of almost no length would give an unusable direction, so a shot on
        // top of its aim point keeps its heading.
        if (glm::length(aim) > 1e-5f) {
            const engine::Quat look = engine::LookRotation(glm::normalize(aim));
            // Turns by a share of the remaining angle: at speed 5 and a 0.02 s frame the share is
            // 0.1. The clamp keeps a frame longer than 0.2 s from turning past the target.
            const engine::Quat turned =
                engine::Slerp(transform().rotation(), look, std::clamp(homingSpeed * dt, 0.0f, 1.0f));
            transform().SetRotation(turned);
            if (engine::Rigidbody* body = rb.get()) {
                // Only the direction changes; the speed is read back from the body and kept.
                body->SetVelocity(turned * engine::kForward * glm::length(body->velocity()));
            }
        }
    }
    // Counts even when the target is gone, so the homing period runs out either way.
    homingTimer += dt;
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    // Several contacts can arrive before a released shot is gone; the later ones must not deal
    // damage again.
    if (released_) return;
    if (setUpPending_) SetUp();  // struck before its first frame
    engine::GameObject& struck = other.gameObject();
    if (struck.CompareTag("Bullet")) return;
    // A shot fired from inside its shooter's body does not hit the shooter.
    if (const engine::GameObject* from = shooter.get(); from && struck.transform().IsChildOf(from->transform())) return;
    // Set before the handlers run, because CreateParticleEffect spawns at this position.
    hitPosition = transform().position();
    // Shots of the player and of traps react to enemies and explosives and fly through everything
    // else. Those two tags are tested before the friendly exit, so enemy shots can hit them too. A
    // collider with none of the tags does not stop a shot.
    const bool friendly = isPlayerProjectile || isTrapProjectile;
    if (struck.CompareTag("Enemy"))
        HandleEnemyCollision(other);
    else if (struck.CompareTag("Explosive"))
        HandleExplosiveCollision();
    else if (friendly)
        return;
    else if (struck.CompareTag("Player"))
        HandlePlayerCollision(other);
    else if (struck.CompareTag("Train"))
        HandleTrainCollision(other);
    else if (struck.CompareTag("Trap"))
        HandleTrapCollision(other);
    else if (struck.CompareTag("Shield"))
        HandleShieldCollision();
}

bool Projectile::AlreadyHit(const engine::GameObject& enemy) const {
    return std::any_of(hitEnemies.begin(), hitEnemies.end(),
                       [&](const engine::Ref<engine::GameObject>& hit) { return hit.get() == &enemy; });
}

void Projectile::HandleEnemyCollision(engine::Collider& other) {
    engine::GameObject& struck = EnemyObjectOf(other);
    if (EnemyAIController* enemy = struck.GetComponent<EnemyAIController>()) {
        // Leaves before the bounce and release steps, so a second collider of the same enemy
        // neither uses up a bounce nor ends the flight.
        if (AlreadyHit(struck)) return;
        CreateParticleEffect(bloodParticle, &struck.transform());
        CreateParticleEffect(impactParticle, &struck.transform());
        if (explosiveBullet) CreateParticleEffect(explosionParticle, &struck.transform());

        // A local copy keeps the first-hit doubling out of later hits: with currentDamage 30, an
        // enemy at full health takes 60, while the next hit starts from 30 again. Health must be
        // compared before TakeDamage lowers it.
        float dealt = currentDamage;
        if (isFirstBullet && enemy->currentHealth >= enemy->maxHealth) dealt *= 2.0f;
        enemy->TakeDamage(dealt, isCritical);
        if (isTrapProjectile) {
            if (EnemyResourcesManager* loot = struck.GetComponent<EnemyResourcesManager>()) loot->ShowUI();
            TrapController::CreditHit(shooter.get(), dealt);
        }
        if (slowingBullet) enemy->ApplySlowEffect(kSlowDuration, kSlowMultiplier);
        if (canPush) enemy->Push(CalculatePushDirectionFromPlayer(struck.transform()), pushForce, kPushTime);
        if (applyContinuousDamage || explosiveBullet) {
            // The explosive kind replaces the configured amount and interval with 2 and 5 but
            // keeps the configured duration. Restore undoes this before the next flight.
            if (explosiveBullet) {
                continuousDamage = kExplosionTickDamage;
                continuousDamageInterval = kExplosionTickInterval;
                if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::Explosion);
            }
            enemy->ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
        }
        // From here on AlreadyHit excludes this enemy, both as a victim and as a bounce target.
        hitEnemies.emplace_back(struck);
    }
    // With maxBounces 2 and a damage of 40 halved per bounce, three enemies take 40, 20 and 10. At
    // the third hit bounceCount is 2, so the shot falls through to DestroyProjectileIfNeeded and
    // is released.
    if (bouncingBullet && bounceCount < maxBounces) {
        if (engine::GameObject* next = FindClosestEnemyInRadius(&struck)) {
            currentDamage *= damageDecreasePerBounce;
            // An earlier bounce still in its hold would clear isBouncing too soon for the new one.
            StopRoutine(bounceRoutine_);
            bounceRoutine_ = StartRoutine(BounceToTarget(engine::Ref<engine::GameObject>(next)));
            ++bounceCount;
            return;
        }
    }
    DestroyProjectileIfNeeded();
}

engine::GameObject* Projectile::FindClosestEnemyInRadius(const engine::GameObject* current) const {
    const engine::Vec3 from = transform().position();
    engine::GameObject* closest = nullptr;
    float closestDistance = 0.0f;
    // The list is shared by all projectiles, so its contents are valid only until the next search.
    static std::vector<engine::Collider*> found;  // reused: a bounce search allocates nothing once warm
    engine::Physics::OverlapSphere(from, bounceSearchRadius, engine::kAllLayers, found);
    for (engine::Collider* collider : found) {
        if (!collider || !collider->gameObject().CompareTag("Enemy")) continue;
        engine::GameObject& candidate = EnemyObjectOf(*collider);
        // The test against current matters for a struck object without an EnemyAIController, which
        // is never added to hitEnemies.
        if (&candidate == current || AlreadyHit(candidate)) continue;
        // Measured to the enemy object's position, although the overlap test works on colliders,
        // so an enemy whose centre lies outside the radius can still be chosen.
        const float distance = glm::length(candidate.transform().position() - from);
        if (!closest || distance < closestDistance) {
            closest = &candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

// Aims once at the target's present position and does not follow it. If the target is already
// gone, the shot keeps its velocity and just waits out the hold.
engine::Routine Projectile::BounceToTarget(engine::Ref<engine::GameObject> target) {
    isBouncing = true;
    if (engine::GameObject* aim = target.get()) {
        const engine::Vec3 way = aim->transform().position() - transform().position();
        if (glm::length(way) > 1e-5f) {
            const engine::Vec3 direction = glm::normalize(way);
            if (engine::Rigidbody* body = rb.get()) body->SetVelocity(direction * bounceSpeed);
            transform().SetRotation(engine::LookRotation(direction));
        }
    }
    co_await engine::WaitForSeconds(kBounceHold);
    isBouncing = false;
}

void Projectile::DestroyProjectileIfNeeded() {
    // Using up the bounces overrides pass-through, which a bouncing shot has switched on; without
    // this test it would fly on after its last bounce.
    const bool outOfBounces = bouncingBullet && bounceCount >= maxBounces;
    if (canPassThrough && !outOfBounces) return;
    Release();
}

void Projectile::HandlePlayerCollision(engine::Collider& other) {
    hasCollided = true;
    CreateParticleEffect(metalParticle);
    PlayerStates* states = other.gameObject().GetComponentInParent<PlayerStates>();
    // The struck collider may not sit below the component in the hierarchy, so the singleton
    // serves as a fallback.
    if (!states) states = PlayerStates::Existing();
    if (canPush) {
        PlayerController* mover = other.gameObject().GetComponentInParent<PlayerController>();
        if (!mover) mover = PlayerController::Existing();
        if (mover) mover->Push(CalculatePushDirection(mover->transform()), pushForce, kPushTime);
    }
    if (states) states->TakeDamage(currentDamage);
    ShakeCamera();
    if (applyContinuousDamage && states) {
        states->ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
    }
    // canPassThrough is not consulted here: a hit on the player ends the shot in any case.
    Release();
}

void Projectile::HandleTrainCollision(engine::Collider& other) {
    hasCollided = true;
    CreateParticleEffect(metalParticle);
    TrainStates* train = other.gameObject().GetComponentInParent<TrainStates>();
    if (!train) train = TrainStates::Existing();
    if (train) train->TakeDamage(currentDamage);
    ShakeCamera();
    if (applyContinuousDamage && train) {
        train->ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
    }
    Release();
}

void Projectile::HandleTrapCollision(engine::Collider& other) {
    hasCollided = true;
    CreateParticleEffect(metalParticle);
    // Unlike the player and the train, a trap has no singleton to fall back on. Without a
    // TrapHealth above the collider the shot deals no damage but still ends.
    if (TrapHealth* health = other.gameObject().GetComponentInParent<TrapHealth>()) health->TakeDamage(currentDamage);
    Release();
}

void Projectile::HandleShieldCollision() {
    hasCollided = true;
    CreateParticleEffect(metalParticle);
    Release();
}

// Deals no damage itself. A piercing shot, or a bouncing one with bounces left, flies on.
void Projectile::HandleExplosiveCollision() {
    hasCollided = true;
    DestroyProjectileIfNeeded();
}

void Projectile::CreateParticleEffect(const engine::TemplateRef& effect, engine::Transform* parent) {
    if (!effect) return;
    engine::GameObject* made = EffectPool::Spawn(effect, hitPosition, engine::IdentityQuat(), kEffectLife);
    if (!made || !parent) return;
    engine::Transform& placed = made->transform();
    // The effect is parented just long enough to raise it in the enemy's local space: on an enemy
    // scaled by 2, the 0.5 becomes 1 world unit. It is then detached so that it does not follow
    // the enemy, and its scale is set last, when local and world scale are the same.
    placed.SetParent(parent, true);
    placed.SetLocalPosition(placed.localPosition() + engine::Vec3(0.0f, kEffectRaise, 0.0f));
    placed.SetParent(nullptr, true);
    placed.SetLocalScale(parent->lossyScale());  // the size of the enemy it marks
}

engine::Vec3 Projectile::CalculatePushDirection(const engine::Transform& victim) const {
    return HorizontalPushDirection(transform().position(), victim.position());
}

// Pushes away from the player rather than along the shot, so a trap's shot also drives enemies
// away from the player. With neither player component present the direction is zero.
engine::Vec3 Projectile::CalculatePushDirectionFromPlayer(const engine::Transform& enemy) const {
    const engine::Transform* player = nullptr;
    if (PlayerController* mover = PlayerController::Existing())
        player = &mover->transform();
    else if (PlayerStates* states = PlayerStates::Existing())
        player = &states->transform();
    if (!player) return engine::Vec3(0.0f);
    return HorizontalPushDirection(player->position(), enemy.position());
}

void Projectile::Release() {
    if (released_) return;
    // Stays set until ResetRunState clears it on the next enable, which makes repeated calls
    // harmless in between.
    released_ = true;
    // A bounce routine left running could clear isBouncing in the copy's next flight.
    StopRoutine(bounceRoutine_);
    isBouncing = false;
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::Vec3(0.0f));
    // Destruction is the way out for a shot without a pool, with a pool that is gone, or one the
    // pool does not take back.
    if (SimplePooling* pool = pool_.get(); pool && pool->BackToPool(gameObject())) return;
    engine::Destroy(gameObject());
}

void Projectile::ResetRunState() {
    // pool_ and trail_ are kept on purpose, since they belong to the copy and not to one flight;
    // launchPosition_ is rewritten by SetUp.
    Restore(template_);
    shooter.reset();
    hitPosition = engine::Vec3(0.0f);
    hasCollided = false;
    fireBullet = bouncingBullet = slowingBullet = explosiveBullet = isFirstBullet = false;
    bounceCount = 0;
    maxBounces = 0;
    currentDamage = 0.0f;
    hitEnemies.clear();
    isBouncing = false;
    homingTimer = 0.0f;
    lifeTimer_ = 0.0f;
    released_ = false;
    setUpPending_ = true;
    // The next flight may not draw a trail; ShowFireTrail switches it on again if it does.
    if (engine::GameObject* trail = trail_.get()) trail->SetActive(false);
}

// A new configured field must be added to the struct, here and in Restore, or a change made for
// one flight carries over. The particle templates are not captured, so a shooter that replaces one
// changes it for later flights of that copy as well.
Projectile::Configured Projectile::Capture() const {
    Configured c;
    c.damage = damage;
    c.continuousDamage = continuousDamage;
    c.continuousDamageDuration = continuousDamageDuration;
    c.continuousDamageInterval = continuousDamageInterval;
    c.pushForce = pushForce;
    c.homingDuration = homingDuration;
    c.homingSpeed = homingSpeed;
    c.bounceSpeed = bounceSpeed;
    c.bounceSearchRadius = bounceSearchRadius;
    c.damageDecreasePerBounce = damageDecreasePerBounce;
    c.maxLifetime = maxLifetime;
    c.maxDistance = maxDistance;
    c.applyContinuousDamage = applyContinuousDamage;
    c.canPush = canPush;
    c.isHoming = isHoming;
    c.isPlayerProjectile = isPlayerProjectile;
    c.isTrapProjectile = isTrapProjectile;
    c.canPassThrough = canPassThrough;
    c.isCritical = isCritical;
    c.useGravity = useGravity;
    c.homingTarget = homingTarget;
    return c;
}

void Projectile::Restore(const Configured& c) {
    damage = c.damage;
    continuousDamage = c.continuousDamage;
    continuousDamageDuration = c.continuousDamageDuration;
    continuousDamageInterval = c.continuousDamageInterval;
    pushForce = c.pushForce;
    homingDuration = c.homingDuration;
    homingSpeed = c.homingSpeed;
    bounceSpeed = c.bounceSpeed;
    bounceSearchRadius = c.bounceSearchRadius;
    damageDecreasePerBounce = c.damageDecreasePerBounce;
    maxLifetime = c.maxLifetime;
    maxDistance = c.maxDistance;
    applyContinuousDamage = c.applyContinuousDamage;
    canPush = c.canPush;
    isHoming = c.isHoming;
    isPlayerProjectile = c.isPlayerProjectile;
    isTrapProjectile = c.isTrapProjectile;
    canPassThrough = c.canPassThrough;
    isCritical = c.isCritical;
    useGravity = c.useGravity;
    // Drops the target given for the last flight, so a reused shot does not home in on it.
    homingTarget = c.homingTarget;
}
