// How the train shows its state: the two bars, the body's glow, the warning
// light, floating numbers and effects.

#include <algorithm>
#include <utility>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/StatBar.h"
#include "game/actors/TrainStates.h"
#include "game/core/DelayedDestroy.h"
#include "game/ui/FloatingText.h"
#include "game/ui/UIManager.h"

namespace {

constexpr const char* kEmission = "_EmissionColor";
// The punch's strength as a share of the train's own local scale: a scale of 1 gives 0.05 on each
// axis.
constexpr float kPunchShare = 0.05f;
constexpr float kPunchDuration = 0.15f;
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.0f;
constexpr float kCriticalLight = 2.0f;
constexpr float kDamagedLight = 1.0f;
constexpr float kRestingLight = 1.0f;
constexpr float kPulseLow = 0.5f;
constexpr float kPulseHigh = 2.0f;
constexpr float kPulseHalf = 0.5f;

}  // namespace

void TrainStates::SetHealthFill(engine::Color color) {
    StatBar::SetFill(healthSlider.get(), color);
}

void TrainStates::SetShieldFill(engine::Color color) {
    StatBar::SetFill(shieldSlider.get(), color);
}

void TrainStates::UpdateHealthSlider() {
    engine::Slider* bar = healthSlider.get();
    if (!bar) return;
    StatBar::Show(*bar, currentHealthText.get(), currentHealth, maxHealth);
    // The fill is repainted on every update, which also clears the red that DamageHealth puts on
    // it.
    switch (HealthBand()) {
        case TrainHealthBand::Critical: SetHealthFill(criticalColor); break;
        case TrainHealthBand::Damaged: SetHealthFill(damagedColor); break;
        case TrainHealthBand::Normal: SetHealthFill(HealthBarColor); break;
    }
}

// The bars are up while the train is in play; the shield's only with a shield.
void TrainStates::ShowBars(bool shown) {
    UIManager* ui = UIManager::Existing();
    // Without a health slider neither HUD entry is touched, not even the shield's.
    if (!ui || !healthSlider) return;
    if (!shown) {
        ui->HideHUD(eHud::TrainHealth);
        ui->HideHUD(eHud::TrainShield);
        return;
    }
    ui->ShowHUD(eHud::TrainHealth);
    // The shield's entry is left to UpdateShieldSlider, which shows or hides it by hasShield.
    UpdateShieldSlider();
}

void TrainStates::UpdateShieldSlider() {
    engine::Slider* bar = shieldSlider.get();
    UIManager* ui = UIManager::Existing();
    // Only a missing bar or a train without a shield hides the entry; a shield shot down to 0
    // keeps its bar.
    if (!bar || !hasShield) {
        if (ui) ui->HideHUD(eHud::TrainShield);
        return;
    }
    if (ui) ui->ShowHUD(eHud::TrainShield);
    StatBar::Show(*bar, currentShieldText.get(), currentShield, maxShield);
}

// Derives glow and light from the present health, so callers run it after they have changed the
// numbers.
void TrainStates::UpdateVisuals() {
    const TrainHealthBand band = HealthBand();
    if (engine::MeshRenderer* body = trainBodyMaterial.get(); body && !body->materials().empty()) {
        engine::MaterialInstance& material = body->materials().front();
        if (material.HasProperty(kEmission))
            material.SetColor(kEmission, EmissionOf(band, normalColor, damagedColor, criticalColor));
    }
    engine::Light* light = warningLight.get();
    if (!light) return;
    if (band == TrainHealthBand::Critical) {
        light->SetEnabled(true);
        light->color = criticalColor;
        light->intensity = kCriticalLight;
        // Further hits and heals in the critical band come through here again, so a pulse is
        // started only when none is running.
        if (!warningLightRoutine) warningLightRoutine = StartRoutine(WarningLightPulse());
        return;
    }
    // The pulse tests the band only between cycles. Left running, it would go on overwriting the
    // steady intensity set below until its cycle ended.
    StopRoutine(warningLightRoutine);
    light->SetEnabled(band == TrainHealthBand::Damaged);
    if (band == TrainHealthBand::Damaged) {
        light->color = damagedColor;
        light->intensity = kDamagedLight;
    }
}

// Swings the light from 0.5 to 2 and back, half a second each way, until the train leaves the
// critical band, dies or loses the light.
engine::Routine TrainStates::WarningLightPulse() {
    const auto pulsing = [this] { return HealthBand() == TrainHealthBand::Critical && !isDead && warningLight; };
    while (pulsing()) {
        for (const auto& [from, to] : {std::pair{kPulseLow, kPulseHigh}, std::pair{kPulseHigh, kPulseLow}}) {
            float t = 0.0f;
            while (t < kPulseHalf) {
                t += engine::Time::Delta();
                engine::Light* light = warningLight.get();
                // Leaves only this ramp. The other one breaks off the same way, and pulsing() then
                // ends the outer loop.
                if (!light) break;
                // The last frame may carry t past the half second, hence the clamp. At t = 0.25
                // the rising ramp gives 0.5 + 0.5 * 1.5 = 1.25.
                light->intensity = from + std::clamp(t / kPulseHalf, 0.0f, 1.0f) * (to - from);
                co_await engine::NextFrame{};
            }
        }
    }
    if (engine::Light* light = warningLight.get()) light->intensity = kRestingLight;
    // An emptied handle lets UpdateVisuals start a new pulse the next time health turns critical.
    warningLightRoutine = {};
}

void TrainStates::PunchSlider(engine::Slider& slider, engine::Tween& running, std::function<void()> completed) {
    // An unfinished punch ends first, with its own completion.
    running.Kill(true);
    engine::Transform& bar = slider.transform();
    // Each punch starts from scale 1, so quick hits don't build on a scale left by the one before.
    bar.SetLocalScale(engine::Vec3(1.0f));
    running = engine::Tweens::PunchScale(bar, transform().localScale() * kPunchShare, kPunchDuration, kPunchVibrato,
                                         kPunchElasticity);
    if (completed) running.OnComplete(std::move(completed));
}

void TrainStates::ShowFloatingText(const std::string& text, engine::Color color, float offsetRange, float scale) {
    ::FloatingText::Spawn(FloatingText, transform().position(), offsetRange, text, color, scale);
}

// Returns the new object so that the caller can still alter it, as HealShield does with its tint;
// null for an empty template. Its destruction is already scheduled, so the pointer must not be
// kept beyond the lifetime.
engine::GameObject* TrainStates::SpawnEffect(const engine::TemplateRef& effect, float lifetime, float scaleFactor) {
    if (!effect) return nullptr;
    engine::GameObject* made = engine::Instantiate(effect, transform().position(), engine::IdentityQuat());
    if (!made) return nullptr;
    if (scaleFactor != 1.0f) made->transform().SetLocalScale(made->transform().localScale() * scaleFactor);
    DestroyAfter(*made, lifetime);
    return made;
}
