/*
 * Hands the player a weapon through WeaponsManager, then completes the room and switches the
 * pick-up off. TakeWeapon is static and needs no pick-up in the scene. Each manager is looked up
 * when used, and its step is skipped when it does not exist.
 */
#include "game/actors/WeaponSelectionObject.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/actors/WeaponsManager.h"
#include "game/camera/CameraManager.h"
#include "game/flow/SoundManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"

void WeaponSelectionObject::TakeWeapon(eWeapon weapon) {
    if (WeaponsManager* weapons = WeaponsManager::Existing()) {
        weapons->UnlockWeapon(weapon);
        weapons->SwitchToWeapon(weapon);  // also when it could not be paid for
    }
    if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::Buy);
    if (CameraManager* camera = CameraManager::Existing()) camera->Shake(kShakeDuration, kShakeAmplitude, kShakeFrequency);
}

// Colliders without the Player tag are ignored, so an enemy passing through neither takes the
// weapon nor ends the room.
void WeaponSelectionObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    TakeWeapon(weapon);
    if (RoomManager* rooms = RoomManager::Existing()) rooms->CompleteRoom();
    gameObject().SetActive(false);
}
