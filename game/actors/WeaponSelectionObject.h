#pragma once

#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"

// A weapon waiting in an armory room. The player walking into it buys the
// weapon when the resources suffice and equips it either way, which ends the
// room; the pick-up then goes.
class WeaponSelectionObject : public engine::Component, public engine::PhysicsEventReceiver {
public:
    static constexpr float kShakeDuration = 0.5f;
    static constexpr float kShakeAmplitude = 0.5f;
    static constexpr float kShakeFrequency = 2.0f;

    eWeapon weapon = eWeapon::Gun;

    // What taking a weapon in the armory does, by pick-up or by button: pay
    // for it when affordable, equip it, and the purchase's sound and shake.
    static void TakeWeapon(eWeapon weapon);

    void OnTriggerEnter(engine::Collider& other) override;
};
ENGINE_COMPONENT(WeaponSelectionObject, weapon)
