/*
 * Gives an enemy model its own material and plays timed effects on it for hits and death.
 * SetEnemiesProperties must come before SetData, which may pick the texture by the stored variant;
 * until SetData has made a material, the flash and the death effect refuse to start, while the
 * deformation needs only the scale. The effects read their starting colours from materialInstance,
 * and changes to it go through EditMaterial so that the renderers' copies stay equal. The flash
 * works on emission, death on base colour and blending, and the deformation on scale, so they can
 * overlap.
 */
#include "game/enemies/EnemyPropertySetter.h"

#include <algorithm>
#include <memory>

#include "engine/render/MaterialAsset.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemiesData.h"
#include "game/flow/DataManager.h"

namespace {

// Render state of the shader: blending, depth writes and draw order.
constexpr int kTransparentQueue = 3000;
constexpr float kBlendSrcAlpha = 5.0f;
constexpr float kBlendOneMinusSrcAlpha = 10.0f;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendZero = 0.0f;

// Exactly `from` at 0 and `to` at 1.
engine::Color Lerp(const engine::Color& from, const engine::Color& to, float t) {
    // Weighting both ends makes u exactly 0 at t = 1, so no rounding is left over; from + (to -
    // from) * t could miss `to` slightly.
    const float u = 1.0f - t;
    return {from.r * u + to.r * t, from.g * u + to.g * t, from.b * u + to.b * t, from.a * u + to.a * t};
}

// Alpha is scaled as well: opaque white at intensity 0.8 becomes 0.8 in all four channels.
engine::Color Scaled(const engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a * factor};
}

// The material a content name stands for; null when it names none.
const engine::MaterialAsset* FindMaterialAsset(const engine::Material& material) {
    engine::Content* content = engine::CurrentContent();
    if (!material || !content) return nullptr;
    return content->Load<engine::MaterialAsset>(material.path());
}

// The blend pair weights the model by its alpha and the background by the rest: at alpha 0.25 a
// quarter of the model's colour mixes with three quarters of what lies behind it.
void MakeTransparent(engine::MaterialInstance& m) {
    m.SetFloat("_Surface", 1.0f);
    m.SetFloat("_Blend", 0.0f);
    m.SetFloat("_SrcBlend", kBlendSrcAlpha);
    m.SetFloat("_DstBlend", kBlendOneMinusSrcAlpha);
    m.SetFloat("_ZWrite", 0.0f);
    m.SetRenderQueue(kTransparentQueue);
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
}

// With factors one and zero the background drops out and alpha no longer weights the blend, so a
// base colour left at alpha 0 by the fade is still drawn solid.
void MakeOpaque(engine::MaterialInstance& m) {
    m.SetFloat("_Surface", 0.0f);
    m.SetFloat("_SrcBlend", kBlendOne);
    m.SetFloat("_DstBlend", kBlendZero);
    m.SetFloat("_ZWrite", 1.0f);
    m.SetRenderQueue(engine::MaterialInstance::kShaderRenderQueue);
    m.DisableKeyword("_ALPHABLEND_ON");
}

}  // namespace

void EnemyPropertySetter::Awake() { originalScale = transform().localScale(); }

// The routine is stopped before its end state is written, so no later step of it can overwrite the
// restored emission. The scale is reset even when no deformation runs.
void EnemyPropertySetter::OnDisable() {
    if (isDamageEffectActive) {
        StopRoutine(damageRoutine);
        EndDamageEffect();
    }
    ResetDeformation();
}

void EnemyPropertySetter::SetEnemiesProperties(EnemyType type, EnemyBehavior behavior, EnemyVariant variant,
                                               EnemyColorType color) {
    _enemyType = type;
    _behavior = behavior;
    _enemyVariant = variant;
    _enemyColorType = color;
}

// Later calls reuse the material made by the first one and replace only its texture and tint;
// customMaterial and MaterialType are read just that once. Without a material the call changes
// nothing on the model.
void EnemyPropertySetter::SetData(const EnemyDefinition& definition) {
    if (!isInitialized) Initialize(definition);
    if (!materialInstance) return;
    engine::Texture texture = definition.texture;
    if (definition.TextureType == EnemyTextureType::BaseTexture) {
        const EnemiesData* catalogue = DataManager::GetEnemiesData();
        texture = catalogue ? catalogue->GetEnemyDefaultTexture(_enemyVariant) : engine::Texture();
    }
    EditMaterial([&](engine::MaterialInstance& m) {
        m.SetTexture(kBaseMap, texture);
        m.SetColor(kBaseColor, definition.enemyColor);
    });
}

// Without a usable material asset the renderers keep what they have and materialInstance stays
// empty, yet isInitialized still becomes true, so SetData does not try again.
void EnemyPropertySetter::Initialize(const EnemyDefinition& definition) {
    engine::Material source = definition.customMaterial;
    if (definition.MaterialType == EnemyMaterialType::BaseMaterial) {
        const EnemiesData* catalogue = DataManager::GetEnemiesData();
        source = catalogue ? catalogue->DefaultEnemyMaterial : engine::Material();
    }
    if (const engine::MaterialAsset* asset = FindMaterialAsset(source)) {
        materialInstance.emplace(*asset);
        for (engine::MeshRenderer* renderer : {mesh.get(), meshBase.get()}) {
            if (!renderer) continue;
            auto& materials = renderer->materials();
            // Only the first slot is taken over; further materials on the renderer stay as they
            // are. EditMaterial relies on this and changes the front one alone.
            if (materials.empty()) {
                materials.push_back(*materialInstance);
            } else {
                materials.front() = *materialInstance;
            }
        }
    }
    // Compares the squared length, so this catches a scale shorter than about 0.00001, as when the
    // model was shrunk to nothing at Awake. Every deformation multiplies originalScale and would
    // otherwise keep the model invisible.
    if (glm::dot(originalScale, originalScale) < 1e-10f) originalScale = transform().localScale();
    isInitialized = true;
}

const engine::MaterialInstance* EnemyPropertySetter::GetMaterialInstance() const {
    return materialInstance ? &*materialInstance : nullptr;
}

// Runs `change` up to three times: on the own material and on the first material of both
// renderers. It must therefore give the same result each time and must not move its captures away.
// It is passed on as an lvalue for that reason.
template <class Change>
void EnemyPropertySetter::EditMaterial(Change&& change) {
    if (!materialInstance) return;
    change(*materialInstance);
    // The renderers were given copies of it, so the same change keeps them equal.
    for (engine::MeshRenderer* renderer : {mesh.get(), meshBase.get()}) {
        if (!renderer) continue;
        auto& materials = renderer->materials();
        if (!materials.empty()) change(materials.front());
    }
}

void EnemyPropertySetter::SetEnabledRenderers(bool on) {
    for (engine::MeshRenderer* renderer : {mesh.get(), meshBase.get()}) {
        if (renderer) renderer->SetEnabled(on);
    }
}

// ---- damage flash -------------------------------------------------------------

bool EnemyPropertySetter::ActivateDamageEffect(std::optional<engine::Color> customColor,
                                               std::optional<float> customDuration,
                                               std::optional<float> customIntensity) {
    // The flash is a routine, which only an active component can run.
    if (isDamageEffectActive || !isInitialized || !useDamageEmissionEffect || !materialInstance ||
        !isActiveAndEnabled()) {
        return false;
    }
    const engine::Color color = customColor.value_or(damageEmissionColor);
    const float duration = customDuration.value_or(damageEffectDuration);
    const float intensity = customIntensity.value_or(emissionIntensity);

    // Set before the routine starts, so that a flash which ends inside StartRoutine can clear it
    // without being overruled here.
    isDamageEffectActive = true;
    // Keyword and colour have to be read before the edit below switches emission on, or
    // EndDamageEffect would restore the flash's own state.
    flashStartKeyword = materialInstance->IsKeywordEnabled(kEmissionKeyword);
    flashStartColor = materialInstance->GetColor(kEmissionColor);
    EditMaterial([](engine::MaterialInstance& m) { m.EnableKeyword(kEmissionKeyword); });
    damageRoutine = StartRoutine(DamageFlash(Scaled(color, intensity), duration));
    return true;
}

// Rises to the peak in one half of the duration and falls back in the other, one step a frame.
// With 0.3 s and frames of 0.1 s, half is 0.15: the first step gives 0.67, the second 1.33, which
// the clamp cuts to 1. The overshoot is not carried into the second half. A duration of zero skips
// both loops, so nothing is divided by zero.
engine::Routine EnemyPropertySetter::DamageFlash(engine::Color peak, float duration) {
    const float half = duration / 2.0f;
    const engine::Color start = flashStartColor;
    const auto setEmission = [this](const engine::Color& c) {
        EditMaterial([&c](engine::MaterialInstance& m) { m.SetColor(kEmissionColor, c); });
    };
    float elapsed = 0.0f;
    while (elapsed < half) {
        elapsed += engine::Time::Delta();
        setEmission(Lerp(start, peak, std::clamp(elapsed / half, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    setEmission(peak);
    elapsed = 0.0f;
    while (elapsed < half) {
        elapsed += engine::Time::Delta();
        setEmission(Lerp(peak, start, std::clamp(elapsed / half, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    EndDamageEffect();
}

// Leaves the emission as the flash found it.
void EnemyPropertySetter::EndDamageEffect() {
    const engine::Color restored = flashStartColor;
    const bool keyword = flashStartKeyword;
    EditMaterial([&](engine::MaterialInstance& m) {
        m.SetColor(kEmissionColor, restored);
        if (!keyword) m.DisableKeyword(kEmissionKeyword);
    });
    isDamageEffectActive = false;
}

// ---- squash and stretch -------------------------------------------------------

bool EnemyPropertySetter::ActivateDeformationEffect(std::optional<float> customSquashStrength,
                                                    std::optional<float> customStretchStrength,
                                                    std::optional<float> customDuration) {
    if (isDeformationActive || !useDeformationEffect) return false;
    deformationTween.Kill();
    const float squash = customSquashStrength.value_or(squashStrength);
    const float stretch = customStretchStrength.value_or(stretchStrength);
    // Three steps of 0.4 make the whole effect last 1.2 times the duration: the default 0.2 s
    // gives 0.08 s a step and 0.24 s in all.
    const float step = 0.4f * customDuration.value_or(deformationDuration);
    const engine::Vec3 s = originalScale;
    const float b = bounceBackStrength;

    engine::Transform& model = transform();
    // Targets are multiples of originalScale rather than of the current scale, so repeated hits
    // cannot drift. With the defaults and a scale of 1, the model goes to (1.25, 0.75, 1.25), then
    // to (0.94, 1.12, 0.94), then back to 1.
    deformationTween =
        engine::Tweens::Sequence()
            .Append(engine::Tweens::Scale(model, {(1 + stretch) * s.x, (1 - squash) * s.y, (1 + stretch) * s.z}, step)
                        .SetEase(squashEase))
            .Append(engine::Tweens::Scale(model, {(1 - 0.5f * b) * s.x, (1 + b) * s.y, (1 - 0.5f * b) * s.z}, step)
                        .SetEase(bounceBackEase))
            .Append(engine::Tweens::Scale(model, s, step).SetEase(engine::Ease::OutBack));
    // Leaves the flag clear when no sequence was made; no completion would come to clear it, and
    // later hits would be refused.
    if (!deformationTween) return false;
    isDeformationActive = true;
    const engine::Ref<EnemyPropertySetter> self(*this);
    // Looks the component up again when the tween completes, and does nothing if the Ref no longer
    // leads to it.
    deformationTween.OnComplete([self] {
        if (EnemyPropertySetter* setter = self.get()) {
            setter->isDeformationActive = false;
            setter->transform().SetLocalScale(setter->originalScale);
        }
    });
    return true;
}

// Killing the tween is not relied on to run its completion handler, so flag and scale are set by
// hand.
void EnemyPropertySetter::ResetDeformation() {
    deformationTween.Kill();
    isDeformationActive = false;
    transform().SetLocalScale(originalScale);
}

bool EnemyPropertySetter::ActivateHitEffects(std::optional<engine::Color> customColor,
                                             std::optional<float> customDuration,
                                             std::optional<float> customIntensity) {
    // Both calls are made before the results are joined; writing them directly around || would
    // skip the deformation whenever the flash started.
    const bool flashed = ActivateDamageEffect(customColor, customDuration, customIntensity);
    const bool deformed = ActivateDeformationEffect();
    return flashed || deformed;
}

// ---- death ----------------------------------------------------------------------

engine::Tween EnemyPropertySetter::TweenBaseColor(engine::Color target, float duration) {
    // Tweens a progress from 0 to 1 instead of the colour itself. The getter notes the starting
    // colour when the tween begins, and the setter blends from there; the shared pointer lets both
    // lambdas use one colour after this method has returned.
    const engine::Ref<EnemyPropertySetter> self(*this);
    auto from = std::make_shared<engine::Color>();
    return engine::Tweens::To(
        [self, from] {
            if (const EnemyPropertySetter* setter = self.get(); setter && setter->materialInstance) {
                *from = setter->materialInstance->GetColor(kBaseColor);
            }
            return 0.0f;
        },
        [self, from, target](float progress) {
            if (EnemyPropertySetter* setter = self.get()) {
                const engine::Color c = Lerp(*from, target, progress);
                setter->EditMaterial([&c](engine::MaterialInstance& m) { m.SetColor(kBaseColor, c); });
            }
        },
        1.0f, duration, this);
}

bool EnemyPropertySetter::ActivateDeathEffect(std::optional<engine::Color> customColor,
                                              std::optional<float> customDuration) {
    if (isDeathEffectActive || !isInitialized || !useDeathEffect || !materialInstance) return false;
    deathSequence.Kill();
    deathColorTween.Kill();
    deathFadeTween.Kill();
    const engine::Color color = customColor.value_or(deathColor);
    const float duration = customDuration.value_or(deathEffectDuration);
    const bool fade = fadeOutOnDeath;
    // Taken before the tint begins, as the fade heads for this colour with alpha 0, moving away
    // from the death colour while it vanishes.
    const engine::Color startColor = materialInstance->GetColor(kBaseColor);
    const engine::Ref<EnemyPropertySetter> self(*this);

    deathSequence = engine::Tweens::Sequence();
    deathColorTween = TweenBaseColor(color, duration).SetEase(deathColorEase);
    deathSequence.Append(deathColorTween);
    if (fade) {
        // Has to sit between the two tweens: blending must be on before alpha can show, and alpha
        // is set to 1 so that the fade starts from full whatever alpha the death colour had.
        deathSequence.AppendCallback([self] {
            if (EnemyPropertySetter* setter = self.get()) {
                setter->EditMaterial([](engine::MaterialInstance& m) {
                    MakeTransparent(m);
                    engine::Color c = m.GetColor(kBaseColor);
                    c.a = 1.0f;
                    m.SetColor(kBaseColor, c);
                });
            }
        });
        // InQuad squares the time: halfway through the default 1 s, progress is 0.25 and alpha is
        // still 0.75.
        deathFadeTween = TweenBaseColor({startColor.r, startColor.g, startColor.b, 0.0f}, fadeOutDuration)
                             .SetEase(engine::Ease::InQuad);
        deathSequence.Append(deathFadeTween);
    }
    if (!deathSequence) return false;
    isDeathEffectActive = true;
    // Without a fade the model stays visible in its death colour; after one, the renderers stay
    // off until ResetDeathEffect.
    deathSequence.OnComplete([self, fade] {
        if (EnemyPropertySetter* setter = self.get()) {
            setter->isDeathEffectActive = false;
            if (fade) setter->SetEnabledRenderers(false);
        }
    });
    return true;
}

// Clears the flag itself, since a killed sequence may never complete, and so lets the death effect
// start again. The renderers come back on even when there is no material to edit.
void EnemyPropertySetter::ResetDeathEffect() {
    deathSequence.Kill();
    deathColorTween.Kill();
    deathFadeTween.Kill();
    isDeathEffectActive = false;
    SetEnabledRenderers(true);
    EditMaterial(MakeOpaque);
}
