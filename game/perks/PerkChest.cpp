/*
 * Runs a lucky-room chest as a small state machine: contact with the player starts a routine that
 * swings the lid, and its end hands over to the perk choice or to the empty case. The answer comes
 * back through the selection screen's event, to which the chest is bound while it waits. isOpen
 * and isOpening decide whether a new opening may begin, and holdsPause_ pairs the pause taken at
 * the start with one resume at the end.
 */
#include "game/perks/PerkChest.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/level/RoomManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerksData.h"
#include "game/ui/FloatingText.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kChestHingeOpening = 90.0f;  // degrees taken off the lid's x angle

}  // namespace

void PerkChest::ResumeAfterChest() {
    // The flag is dropped before the call, so a second call does nothing and cannot lift a pause
    // that something else has taken since.
    if (!holdsPause_) return;
    holdsPause_ = false;
    if (GameManager* game = GameManager::Existing()) game->ResumeTheGame();
}

void PerkChest::Start() {
    triggerCollider = GetComponent<engine::Collider>();
    if (engine::Collider* collider = triggerCollider.get()) collider->isTrigger = true;
    if (engine::Transform* lid = Lid()) {
        originalRotation = lid->localEulerAngles();
        // The closed pose is whatever the lid has at Start; a lid at x = 10 gets an open angle of
        // 10 - 90 = -80, with y and z kept.
        targetRotation = originalRotation - engine::Vec3(kChestHingeOpening, 0.0f, 0.0f);
        currentTargetRotation = originalRotation;
    }
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void PerkChest::OnDisable() {
    // A hidden chest hears no choice and comes back closed; a pause it took
    // while its lid was still opening is given back.
    const bool waiting = subscribed_;
    // Clears subscribed_, which is why its value was copied first.
    Unsubscribe();
    if (isOpen || isOpening) CloseAtOnce();
    if (waiting) {
        holdsPause_ = false;  // the open choice holds the pause and gives it back
    } else {
        ResumeAfterChest();
    }
}

void PerkChest::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(playerTag)) return;
    OpenChest();
}

void PerkChest::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(playerTag)) return;
    // isOpen becomes true after the lid has finished opening, so walking away during the swing
    // does not close the chest.
    if (autoClose && isOpen) ResetChest();
}

void PerkChest::OpenChest() {
    // isOpening is also true while the lid swings shut, so a closing chest cannot be opened again
    // until it has come to rest.
    if (isOpen || isOpening || !isActiveAndEnabled()) return;
    // One perk per lucky room: once the room is done, the chest gives nothing more.
    if (const RoomManager* rooms = RoomManager::Existing(); rooms && !rooms->IsRoomInProgress()) return;
    if (GameManager* game = GameManager::Existing()) game->PauseTheGame();
    holdsPause_ = true;
    // Both flags are set before the routine starts, so nothing it does to them is overwritten
    // here.
    isOpening = true;
    openRoutine = StartRoutine(OpenSequence());
}

engine::Routine PerkChest::OpenSequence() {
    if (engine::ParticleSystem* effect = openEffect.get()) effect->Play();
    if (engine::AudioSource* source = audioSource.get(); source && openSound) source->PlayOneShot(openSound);
    co_await AnimateLid(originalRotation, targetRotation);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::Buy);
    // Stored once the swing is over, so that a later reset starts from the open angles.
    currentTargetRotation = targetRotation;
    OfferPerks();
}

void PerkChest::OfferPerks() {
    PerksData* perks = DataManager::GetPerksData();
    if (!perks || perks->GetAvailablePerks().empty()) {
        OpenEmpty();
        return;
    }
    // Listening begins before the screen comes up, so a choice cannot be raised unheard.
    Subscribe();
    if (UIManager* ui = UIManager::Existing()) ui->ShowScreen(eScreen::PerkSelectionScreen, false);
    const ScreenManager* screens = ScreenManager::Existing();
    // The screen is read straight after ShowScreen, so the change has to take effect within that
    // call; a delayed one would count as no choice.
    if (!screens || screens->m_CurrentScreen != eScreen::PerkSelectionScreen) {
        // No choice came up: nothing would ever answer.
        Unsubscribe();
        OpenEmpty();
        return;
    }
    isOpen = true;
    isOpening = false;
}

void PerkChest::OpenEmpty() {
    isOpen = true;
    isOpening = false;
    FloatingText::Spawn(emptyText, Lid() ? Lid()->position() : transform().position(), 0.0f, kEmptyText,
                        emptyTextColor, emptyTextScale);
    // No perk choice will follow to complete the room, so it is done here, before play goes on.
    if (RoomManager* rooms = RoomManager::Existing()) rooms->CompleteRoom();
    ResumeAfterChest();
}

// The perk itself is ignored: PerkManager listens to the same event and records and applies it.
void PerkChest::OnPerkSelect(PerkType) {
    if (!subscribed_) return;
    ResetChest();
    Unsubscribe();
    if (RoomManager* rooms = RoomManager::Existing()) rooms->CompleteRoom();
    ResumeAfterChest();
}

void PerkChest::ResetChest() {
    // Both routines are stopped first, so that no more than one of them moves the lid.
    StopRoutine(openRoutine);
    StopRoutine(resetRoutine);
    if (!isActiveAndEnabled()) {
        CloseAtOnce();
        return;
    }
    isOpening = true;
    resetRoutine = StartRoutine(ResetSequence());
}

engine::Routine PerkChest::ResetSequence() {
    // Starts from the last angles reached, not the lid's present ones: a reset that cuts into an
    // opening still finds the closed angles here and snaps the lid shut.
    co_await AnimateLid(currentTargetRotation, originalRotation);
    currentTargetRotation = originalRotation;
    if (engine::ParticleSystem* effect = openEffect.get(); effect && effect->isPlaying()) effect->Stop();
    isOpen = false;
    isOpening = false;
}

engine::Routine PerkChest::AnimateLid(engine::Vec3 from, engine::Vec3 to) {
    // Scaled game time: the game's own pause leaves it running.
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, and with it the division, and the lid goes straight to its
    // end angles.
    while (elapsed < animationDuration) {
        elapsed += engine::Time::Delta();
        // The clamp keeps a curve that overshoots from turning the lid past either end. From x = 0
        // to -90, a curve value of 0.5 gives -45.
        const float t = std::clamp(openCurve.Evaluate(elapsed / animationDuration), 0.0f, 1.0f);
        SetLidAngles(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
    // Lands exactly on the end angles, whatever the curve's last value was.
    SetLidAngles(to);
}

void PerkChest::CloseAtOnce() {
    StopRoutine(openRoutine);
    StopRoutine(resetRoutine);
    SetLidAngles(originalRotation);
    currentTargetRotation = originalRotation;
    if (engine::ParticleSystem* effect = openEffect.get()) effect->Stop();
    isOpen = false;
    isOpening = false;
}

void PerkChest::SetLidAngles(const engine::Vec3& angles) {
    if (engine::Transform* lid = Lid()) lid->SetLocalEulerAngles(angles);
}

engine::Transform* PerkChest::Lid() const {
    engine::GameObject* lid = chestLid.get();
    return lid ? &lid->transform() : nullptr;
}

void PerkChest::Subscribe() {
    // Keeps the chest bound once, so one choice is not handled twice.
    if (subscribed_) return;
    PerkSelectionScreen::OnPerkSelected += engine::Bind(this, &PerkChest::OnPerkSelect);
    subscribed_ = true;
}

void PerkChest::Unsubscribe() {
    if (!subscribed_) return;
    PerkSelectionScreen::OnPerkSelected -= engine::Bind(this, &PerkChest::OnPerkSelect);
    subscribed_ = false;
}
