/*
 * Carries an explosive prop from ready through triggered to destroyed, with the flags isTriggered
 * and destroyed as the shared state that each entry point tests first. A trigger contact or a
 * bomb's first update reaches SetOff, which either explodes at once or starts a countdown; both
 * ways end in Explode. Explode places the blast, hides the prop and then either retires a bomb to
 * the pool or starts the timer that leads to Respawn.
 */
#include "game/enemies/ExplosiveProps.h"

#include <algorithm>

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraManager.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/EffectPool.h"
#include "game/enemies/BeamParticleEffect.h"
#include "game/enemies/DamageArea.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StoredKeys.h"

// Renderers are gathered from the children too, colliders from this object alone. SetShown works
// from these lists, so a part added after Awake is not switched with the rest.
void ExplosiveProps::Awake() {
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.emplace_back(*renderer);
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) colliders.emplace_back(*collider);
}

void ExplosiveProps::OnEnable() {
    // Because enabling clears the source, whoever lends a bomb has to set it after this has run.
    if (m_propsType == eExplosiveProps::Bomb) source.reset();
    // A bomb enabled for the first time still has its default flags and is already shown, so it
    // needs no reset.
    if (m_propsType != eExplosiveProps::Bomb || !destroyed) return;
    // A spent bomb lent again.
    destroyed = false;
    isTriggered = false;
    armed = false;
    SetShown(true);
}

// Waiting for the first update, instead of going off in OnEnable, leaves the lender time to fill
// in the source, damage and listeners. A bomb that was already triggered or exploded by a direct
// call is only marked as armed.
void ExplosiveProps::Update() {
    if (m_propsType != eExplosiveProps::Bomb || armed) return;
    armed = true;
    if (!isTriggered) SetOff();
}

void ExplosiveProps::OnTriggerEnter(engine::Collider& other) {
    if (isTriggered || destroyed) return;
    const engine::GameObject& object = other.gameObject();
    // The tag has to match the kind: a bullet does nothing to a mine, the player does nothing to a
    // barrel, and no contact sets off a bomb.
    const bool setsOff = (m_propsType == eExplosiveProps::Mine && object.CompareTag("Player")) ||
                         (m_propsType == eExplosiveProps::Barrel && object.CompareTag("Bullet"));
    if (setsOff) SetOff();
}

void ExplosiveProps::SetOff() {
    if (m_InstantExplosion) Explode();
    else ExplodeDelayed();
}

void ExplosiveProps::ExplodeDelayed() {
    if (isTriggered || destroyed) return;
    // Set before the wait begins, so a second contact during the countdown neither restarts it nor
    // adds another warning.
    isTriggered = true;
    StopRoutine(explosionRoutine);
    // The handle is let go before the call: a routine never stops itself.
    explosionRoutine = ComponentExtensions::Invoke(
        *this,
        [this] {
            explosionRoutine = {};
            Explode();
        },
        m_DelayBeforeExplosion);
    if (m_propsType != eExplosiveProps::Bomb) {
        HapticManager::Haptic(HapticPattern::MediumImpact);
        if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::ExplosiveTrigger);
    }
    ShowWarning();
    // Checking for the key first means it is written once, by the first mine to start a countdown;
    // later mines leave storage alone.
    if (m_propsType == eExplosiveProps::Mine && !engine::StoredSettings::HasKey(StoredKeys::TutoMine))
        engine::StoredSettings::SetInt(StoredKeys::TutoMine, 1);
}

void ExplosiveProps::ShowWarning() {
    if (!m_HasRedBeam || !m_RedBeam) return;
    engine::GameObject* sphere = EffectPool::Spawn(m_RedBeam, transform().position(), engine::IdentityQuat(), 0.0f);
    if (!sphere) return;
    // The size multiplies the sphere's own scale: with a size of 15, a sphere of scale 0.5 becomes
    // 7.5. SpawnDamageArea sets the scale outright instead.
    sphere->transform().SetLocalScale(sphere->transform().localScale() * static_cast<float>(m_ExplosionSize));
    sphere->transform().SetParent(&transform(), true);
    if (BeamParticleEffect* beam = sphere->GetComponent<BeamParticleEffect>()) beam->duration = m_DelayBeforeExplosion;
    // Kept so that Explode can hand the sphere back when the countdown ends or is cut short.
    warning = sphere;
}

void ExplosiveProps::Explode() {
    // Spent props, and one already caught in another blast, go off once.
    if (destroyed) return;
    // Explode may be called while a countdown is running; left alone, that countdown could fire
    // again after the prop has come back.
    StopRoutine(explosionRoutine);
    HapticManager::Haptic(HapticPattern::Warning);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::Explosion);
    SpawnDamageArea();
    EffectPool::Spawn(m_ExplosionFX, transform().position(), engine::IdentityQuat(), kExplosionEffectLife);
    destroyed = true;
    isTriggered = true;
    // The sphere hangs under this prop, so it is retired first; otherwise a bomb would return to
    // the pool with its warning still attached.
    if (engine::GameObject* sphere = warning.get()) EffectPool::Retire(*sphere);
    warning.reset();
    SetShown(false);
    if (CameraManager* cameras = CameraManager::Existing()) cameras->Shake(kShakeDuration, kShakeAmplitude, kShakeFrequency);
    // Raised once the state is settled, so listeners already see the prop as destroyed. For a bomb
    // it must also come before the Clear below, or nobody would hear it.
    OnExplode.Raise();

    if (m_propsType == eExplosiveProps::Bomb) {
        OnExplode.Clear();
        OnHitTrain.Clear();
        EffectPool::Retire(gameObject());
        return;
    }
    // Serves only the countdown shown by SecondsUntilRespawn; the routine below is what brings the
    // prop back.
    respawnAt = engine::Time::Elapsed() + m_RespawnDelay;
    StopRoutine(respawnRoutine);
    respawnRoutine = ComponentExtensions::Invoke(
        *this,
        [this] {
            respawnRoutine = {};
            Respawn();
        },
        m_RespawnDelay);
}

// Without a template the blast is still seen, heard and felt, but no damage area is made. The
// area's fields are filled in after spawning because they belong to this prop and not to the
// template.
void ExplosiveProps::SpawnDamageArea() {
    if (!m_DamageAreaTemplate) return;
    engine::GameObject* made = EffectPool::Spawn(m_DamageAreaTemplate, transform().position(), engine::IdentityQuat(),
                                                 DamageArea::kLifetime);
    if (!made) return;
    made->transform().SetLocalScale(engine::Vec3(static_cast<float>(m_ExplosionSize)));
    if (DamageArea* area = made->GetComponent<DamageArea>()) {
        area->pushForce = pushForce;
        area->damage = damage;
        area->targetType = targetedObject;
        area->source = source;
    }
}

void ExplosiveProps::Respawn() {
    // When Respawn is called early the timer must go too, or it would fire later and clear the
    // flags of a prop that had been set off again.
    StopRoutine(respawnRoutine);
    destroyed = false;
    isTriggered = false;
    respawnAt = 0.0;
    SetShown(true);
}

// A mine that explodes at 100 s with a delay of 30 has respawnAt 130, so at 112 s this gives 18.
// The clamp covers the moment when the time has passed but the routine has not yet run.
float ExplosiveProps::SecondsUntilRespawn() const {
    if (!destroyed || m_propsType == eExplosiveProps::Bomb) return 0.0f;
    return std::max(0.0f, static_cast<float>(respawnAt - engine::Time::Elapsed()));
}

// Switches the parts and not the object, so a spent mine or barrel stays active for its respawn
// timer while it can be neither seen nor touched. Parts destroyed since Awake are skipped through
// their empty refs.
void ExplosiveProps::SetShown(bool shown) {
    // Its body may be drawn by its children; the warning sphere is gone by now.
    for (const engine::Ref<engine::MeshRenderer>& renderer : renderers) {
        if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(shown);
    }
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        if (engine::Collider* c = collider.get()) c->SetEnabled(shown);
    }
    if (engine::NavMeshObstacle* obstacle = GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(shown);
}
