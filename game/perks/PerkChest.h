#pragma once

#include <string>

#include "engine/anim/Easing.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "game/perks/PerkType.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

// The chest of a lucky room. The player walking into it pauses the game,
// swings the lid open and asks for the perk choice; the chosen perk closes
// the chest, completes the room and resumes the game. A chest with nothing
// to offer stays open empty and lets the run go on.
class PerkChest : public engine::Component, public engine::PhysicsEventReceiver {
public:
    static constexpr const char* kEmptyText = "EMPTY";

    // The lid's object; it turns about its local x.
    engine::Ref<engine::GameObject> chestLid;
    float openDelay = 2.0f;  // nothing reads it
    float animationDuration = 1.0f;
    engine::AnimationCurve openCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::ParticleSystem> openEffect;
    engine::Ref<engine::AudioSource> audioSource;  // empty: the one on this object
    engine::AudioClip openSound;
    std::string playerTag = "Player";
    bool autoClose = false;
    // Floating text shown over a chest that opens empty (optional).
    engine::TemplateRef emptyText;
    engine::Color emptyTextColor{0.85f, 0.85f, 0.85f, 1.0f};
    float emptyTextScale = 1.0f;

    bool isOpen = false;
    bool isOpening = false;
    // Lid angles (local Euler, degrees): closed, open, last reached.
    engine::Vec3 originalRotation{0.0f};
    engine::Vec3 targetRotation{0.0f};
    engine::Vec3 currentTargetRotation{0.0f};
    engine::Ref<engine::Collider> triggerCollider;
    engine::RoutineHandle openRoutine;

    // Only from closed, on an active chest.
    void OpenChest();
    void ResetChest();
    void ResetFromScript() { ResetChest(); }
    void OnPerkSelect(PerkType perk);

    // Whether the chest waits for a perk to be chosen.
    bool IsWaitingForSelection() const { return subscribed_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine OpenSequence();
    engine::Routine ResetSequence();
    engine::Routine AnimateLid(engine::Vec3 from, engine::Vec3 to);
    // After the lid has opened: the perk choice, or an empty chest when there is none.
    void OfferPerks();
    void OpenEmpty();
    // Back to closed at once, for a chest that cannot run its reset.
    void CloseAtOnce();
    void SetLidAngles(const engine::Vec3& angles);
    engine::Transform* Lid() const;
    void Subscribe();
    void Unsubscribe();

    // Resumes the game when this chest's opening paused it and nothing has resumed it since.
    void ResumeAfterChest();

    engine::RoutineHandle resetRoutine;
    bool subscribed_ = false;
    bool holdsPause_ = false;
};
ENGINE_COMPONENT(PerkChest, chestLid, openDelay, animationDuration, openCurve, openEffect, audioSource, openSound,
                 playerTag, autoClose, emptyText, emptyTextColor, emptyTextScale)
