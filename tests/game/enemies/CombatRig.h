#pragma once

#include "engine/anim/AnimationClipData.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "tests/game/enemies/EnemyRig.h"

// The enemies' rig with targets that take damage: a player and a train with
// full health of 100 and no shield, traps with health and a controller, and
// an attack clip of 0.5 s whose hit event comes at 0.25 s.
class CombatRig : public EnemyRig {
protected:
    void SetUp() override {
        EnemyRig::SetUp();
        engine::AnimationClipData attack;
        attack.name = "Attack";
        attack.length = 0.5f;
        attack.events.push_back({0.25f, "OnAttackAnimationHit"});
        engine_->Get<engine::AnimationClipLibrary>().Add(attack);
    }
    PlayerStates& MakeHurtablePlayer(engine::Vec3 at) {
        engine::GameObject& o = MakePlayer(at);
        o.AddComponent<PlayerController>();
        PlayerStates& states = o.AddComponent<PlayerStates>();
        engine_->Step();
        o.transform().SetPosition(at);
        states.maxHealth = states.currentHealth = 100.0f;
        states.hasShield = false;
        return states;
    }
    TrainStates& MakeHurtableTrain(engine::Vec3 at, engine::Vec3 size = engine::Vec3(2.0f)) {
        TrainStates& states = MakeTrain(at, size).AddComponent<TrainStates>();
        engine_->Step();
        states.maxHealth = states.currentHealth = 100.0f;
        states.hasShield = false;
        return states;
    }
    TrapController& MakeControlledTrap(engine::Vec3 at) {
        engine::GameObject& o = MakeTrap(at);
        o.AddComponent<TrapHealth>();
        TrapController& controller = o.AddComponent<TrapController>();
        engine_->Step();
        return controller;
    }
};
