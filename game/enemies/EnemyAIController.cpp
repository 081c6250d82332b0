// Start-up, the frame's order, the detection and targeted markers, pausing.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTweens.h"
#include "game/actors/PlayerStates.h"
#include "game/enemies/EnemyProperties.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/GameManager.h"

namespace {

// Seconds for the markers' fades, and for the targeted marker's change of scale, so both end
// together.
constexpr float kMarkerFade = 0.3f;
constexpr float kMarkerPopScale = 2.0f;
constexpr float kAnimationSmoothing = 5.0f;

// Hashed once at start-up, since the parameter is read and written every frame.
const int kSpeedHash = engine::Animator::StringToHash("Speed");

engine::GameObject* FirstWithTag(const engine::Scene& scene, std::string_view tag) {
    const std::vector<engine::GameObject*> found = scene.FindWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

bool EnemyAIController::IsCombatBehavior() const { return BehaviorPredicates::IsCombatBehavior(behavior); }
bool EnemyAIController::IsDistantCombatBehavior() const {
    return BehaviorPredicates::IsDistantCombatBehavior(behavior);
}
bool EnemyAIController::HasExplodeProp() const { return BehaviorPredicates::HasExplodeProp(behavior); }
bool EnemyAIController::IsDetectableBehavior() const { return BehaviorPredicates::IsDetectableBehavior(behavior); }
// Homing is shown only while the behaviour is Shooting; the projectileHoming setting alone is not
// enough.
bool EnemyAIController::CanShowHoming() const { return behavior == EnemyBehavior::Shooting && projectileHoming; }

// Gives a full health value before Start runs; Start sets it again after Initialize.
void EnemyAIController::Awake() { currentHealth = maxHealth; }

void EnemyAIController::OnEnable() {
    // The flag keeps the handlers from being added twice; OnDisable clears it when it removes
    // them.
    if (subscribed) return;
    GameManager::OnLevelPaused += engine::Bind(this, &EnemyAIController::HandlePause);
    GameManager::OnLevelResume += engine::Bind(this, &EnemyAIController::HandleResume);
    subscribed = true;
}

void EnemyAIController::OnDisable() {
    // Done first, while the marker can still be faded out and isTargeted still tells whether it
    // was on.
    if (isTargeted) TargetEnemy(false);
    StopRoutine(detectionAlertRoutine);
    if (isUIInitialized) {
        HandleDetectionUI(false);
        if (EnemyResourcesManager* loot = enemyResourcesManager.get()) loot->HideUI();
    }
    if (subscribed) {
        GameManager::OnLevelPaused -= engine::Bind(this, &EnemyAIController::HandlePause);
        GameManager::OnLevelResume -= engine::Bind(this, &EnemyAIController::HandleResume);
        subscribed = false;
    }
}

void EnemyAIController::Start() {
    engine::Scene& scene = gameObject().scene();
    // The floating damage number's template comes from the player once it has one.
    agent = GetComponent<engine::NavMeshAgent>();
    player = FirstWithTag(scene, "Player");
    enemyResourcesManager = GetComponent<EnemyResourcesManager>();
    trainTransform = FirstWithTag(scene, "Train");

    // Comes before maxHealth and moveSpeed are read below, so the health, the slider and baseSpeed
    // all start from the values in force after it.
    Initialize();

    currentHealth = maxHealth;
    startPosition = transform().position();
    // The reference that both the wandering and the detected speed are worked out from.
    baseSpeed = moveSpeed;
    if (engine::NavMeshAgent* a = agent.get()) a->speed = moveSpeed;

    if (engine::Slider* slider = healthSlider.get()) {
        slider->maxValue = maxHealth;
        slider->SetValueWithoutNotify(currentHealth);
        if (engine::UiImage* background = healthSliderBackground.get()) {
            if (enemyType == EnemyType::Boss) background->color = bossHealthColor;
            if (enemyType == EnemyType::Elite) background->color = eliteHealthColor;
        }
    }
    SetNewRandomDestination();
    if (EnemyResourcesManager* loot = enemyResourcesManager.get()) loot->UpdateResourcesUI();
    if (engine::GameObject* marker = _targetedImage.get()) targetedCanvasGroup = marker->GetComponent<engine::CanvasGroup>();
    // The detection marker needs a canvas, an image and a canvas group. If one is missing,
    // isUIInitialized stays as it was and HandleDetectionUI does nothing.
    if (_canvas && _detectedImage) {
        detectedCanvasGroup = _canvas->GetComponent<engine::CanvasGroup>();
        if (engine::CanvasGroup* group = detectedCanvasGroup.get()) {
            group->alpha = 0.0f;
            isUIInitialized = true;
        }
    }
    // An enemy that starts during a pause never received the pause event, so it applies the pause
    // to itself.
    if (GameManager::isGamePause) HandlePause();
    // Set last, because TargetEnemy ignores calls until the marker's canvas group has been looked
    // up.
    _isInitialized = true;
}

// Detection is refreshed first because DispatchBehaviour relies on it, and the target priority is
// settled before any behaviour runs. Nothing here moves while the game is paused or the enemy is
// dead.
void EnemyAIController::Update() {
    if (gamePaused || isDead) return;
    isPlayerDetected = engine::Physics::CheckSphere(transform().position(), detectionRadius,
                                                    static_cast<std::uint32_t>(playerLayer));
    UpdateAnimationSpeed();
    if (isPushed) PushStep();
    if (HasBossPhases() && !isChangingPhase) CheckBossPhase();
    UpdateTargetPriority();
    DispatchBehaviour();
}

void EnemyAIController::UpdateAnimationSpeed() {
    engine::Animator* a = animator.get();
    engine::NavMeshAgent* nav = agent.get();
    if (!a || !nav) return;
    const float s = nav->speed;
    // A speed of zero would divide by zero; the ratio and the target are then both 0.
    const float ratio = s > 0.0f ? glm::length(nav->velocity()) / s : 0.0f;
    // The ratio has a floor of minAnimationSpeed. With agent speed 4, actual speed 2 and a floor
    // below 0.5, the target is 0.5 * 2 * 4 = 4.
    const float target = std::max(minAnimationSpeed, ratio) * 2.0f * s;
    const float current = a->GetFloat(kSpeedHash);
    // Closes part of the gap each frame: a 0.02 second frame covers a tenth of it. The clamp stops
    // frames longer than 0.2 seconds from overshooting.
    const float factor = std::clamp(kAnimationSmoothing * engine::Time::Delta(), 0.0f, 1.0f);
    a->SetFloat(kSpeedHash, current + (target - current) * factor);
}

// A Passive player (paused, dead) is left alone.
bool EnemyAIController::CanEngagePlayer() const {
    const engine::GameObject* target = player.get();
    if (!target) return false;
    const PlayerStates* states = target->GetComponent<PlayerStates>();
    // A player object without PlayerStates counts as one that can be engaged.
    return !states || states->currentMode == PlayerMode::Active;
}

// Only Normal enemies switch between wandering and acting on the player; the others run their
// behaviour whether or not the player is near, and detection affects just their marker. A Normal
// enemy near a Passive player wanders and drops its marker.
void EnemyAIController::DispatchBehaviour() {
    bool ranDetected = false;
    if (behavior == EnemyBehavior::Normal) {
        if (isPlayerDetected && CanEngagePlayer()) {
            RunDetectedBehaviour();
            ranDetected = true;
        } else {
            RunUndetectedBehaviour();
            if (isDetectionAlertActivated) HandleDetectionUI(false);
        }
    } else {
        RunDetectedBehaviour();
        ranDetected = true;
        if (!isPlayerDetected && isDetectionAlertActivated) HandleDetectionUI(false);
    }
    if (ranDetected && isPlayerDetected && !isDetectionAlertActivated) HandleDetectionUI(true);
}

void EnemyAIController::RunUndetectedBehaviour() {
    // Undoes the detected speed from the frames before.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = baseSpeed;
    Wander();
}

void EnemyAIController::RunDetectedBehaviour() {
    // Worked out from baseSpeed and not from the agent's current speed, so running it every frame
    // doesn't compound: base 3 and multiplier 1.5 stay at 4.5.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = playerDetectedSpeedMultiplier * baseSpeed;
    RunBehaviourHandler();
}

void EnemyAIController::HandleDetectionUI(bool on) {
    // Calls that ask for the present state are dropped, so a fade isn't restarted each frame.
    if (!isUIInitialized || !detectedCanvasGroup || !IsDetectableBehavior() || on == isDetected) return;
    isDetected = isDetectionAlertActivated = on;
    StopRoutine(detectionAlertRoutine);
    detectionAlertRoutine = StartRoutine(DetectionAlert(on));
}

engine::Routine EnemyAIController::DetectionAlert(bool on) {
    engine::CanvasGroup* group = detectedCanvasGroup.get();
    if (!group) co_return;
    // Clears a fade left by an earlier alert, which would otherwise pull the same alpha the other
    // way.
    engine::Tweens::KillTweensOf(*group);
    const engine::Tween fade = engine::Tweens::Fade(*group, on ? 1.0f : 0.0f, kMarkerFade);
    co_await engine::WaitWhile([fade] { return fade.IsActive(); });
}

void EnemyAIController::TargetEnemy(bool targeted) {
    if (!_isInitialized) return;
    engine::CanvasGroup* group = targetedCanvasGroup.get();
    if (!group) return;
    isTargeted = targeted;
    engine::Transform& marker = group->transform();
    engine::Tweens::KillTweensOf(*group);
    engine::Tweens::KillTweensOf(marker);
    if (targeted) {
        const engine::Vec3 normal = marker.localScale();
        // Pops in at twice the unit scale and shrinks to the size just read.
        marker.SetLocalScale(engine::Vec3(kMarkerPopScale));
        engine::Tweens::Scale(marker, normal, kMarkerFade);
        engine::Tweens::Fade(*group, 1.0f, kMarkerFade);
    } else {
        engine::Tweens::Scale(marker, engine::Vec3(kMarkerPopScale), kMarkerFade);
        // The marker may be gone by the time the fade completes, so the callback holds a Ref and
        // checks it.
        const engine::Ref<engine::GameObject> markerObject(marker.gameObject());
        engine::Tweens::Fade(*group, 0.0f, kMarkerFade).OnComplete([markerObject] {
            // Back to scale 1 once invisible, because the next targeting takes the marker's
            // current scale as its normal size.
            if (engine::GameObject* m = markerObject.get()) m->transform().SetLocalScale(engine::Vec3(1.0f));
        });
    }
}

void EnemyAIController::HandlePause() {
    gamePaused = true;
    // Tweens cannot be held, so the markers' fades jump to where they were going.
    if (engine::CanvasGroup* group = targetedCanvasGroup.get()) engine::Tweens::KillTweensOf(*group, true);
    if (engine::CanvasGroup* group = detectedCanvasGroup.get()) engine::Tweens::KillTweensOf(*group, true);
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
    if (engine::Animator* a = animator.get()) a->speed = 0.0f;
    canAttack = false;
    // Cuts off attacks, effects and the removal of a dead enemy alike, which is why HandleResume
    // has to repair state and start the removal again.
    StopAllRoutines();
}

void EnemyAIController::HandleResume() {
    // Ignores a resume without a pause, which would otherwise cut short effects still running.
    if (!gamePaused) return;
    gamePaused = false;
    // A dead enemy's agent stays off.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(!isDead);
    if (engine::Animator* a = animator.get()) a->speed = 1.0f;
    canAttack = true;
    MendAfterPause();
    if (isDead) {
        // The pause stopped the earlier removal routine; without a new one the body would stay.
        removalRoutine = StartRoutine(RemoveAfterDeathClip());
        return;
    }
    SetNewRandomDestination();
}

// The pause stopped every routine wherever it was; put back what each would
// have put back itself, so the enemy can leap, summon, scream, be slowed and
// burn again.
void EnemyAIController::MendAfterPause() {
    canLeap = true;
    canSummon = true;
    canScream = true;
    isLeaping = false;
    // Each clean-up runs only if its flag shows the pause caught that effect. A slow or burn ends
    // here without its remaining time, and a phase change is finished, not replayed.
    if (isSummoning) {
        isSummoning = false;
        RemoveSummonEffects();
    }
    if (isSlowEffectActive) EndSlowEffect();
    if (isApplyingPassiveDamage) EndPassiveDamage();
    if (isChangingPhase) FinishPhaseChange();
}

// Ends the fades on both markers and removes the effect objects this enemy spawned, which would
// otherwise be left behind without an owner.
void EnemyAIController::OnDestroy() {
    if (engine::CanvasGroup* group = targetedCanvasGroup.get()) engine::Tweens::KillTweensOf(*group);
    if (engine::CanvasGroup* group = detectedCanvasGroup.get()) engine::Tweens::KillTweensOf(*group);
    if (enemyVariant == EnemyVariant::Zombie_Summoner) RemoveSummonEffects();
    if (engine::GameObject* effect = currentPassiveDamageEffect.get()) engine::Destroy(*effect);
}
