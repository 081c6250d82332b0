#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"

// One weapon model carried by the player: shown while that weapon is equipped.
struct WeaponsObjects {
    eWeapon weaponType = eWeapon::Gun;
    engine::Ref<engine::GameObject> weaponObject;
    engine::Ref<engine::ParticleSystem> weaponMuzzle;
    engine::Ref<engine::GameObject> projectileSpawnPos;  // where its shots start
};
ENGINE_RECORD(WeaponsObjects, weaponType, weaponObject, weaponMuzzle, projectileSpawnPos)
