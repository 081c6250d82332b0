/*
 * Sets a label's text and colour and starts its fade, rise and scale punch as tweens. SetUp and
 * Spawn share that animation and differ in the ending: SetUp destroys the object, while Spawn
 * gives its copy back to the pool.
 */
#include "game/ui/FloatingText.h"

#include "engine/anim/Tween.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EffectPool.h"

engine::UiText* FloatingText::FindText() {
    // The label found is kept in the field, so the search runs only until it succeeds.
    if (!text) {
        if (engine::UiText* found = gameObject().GetComponentInChildren<engine::UiText>(true)) text = *found;
    }
    return text.get();
}

void FloatingText::SetUp(const std::string& value, engine::Color color, float scale) {
    Animate(value, color, scale);
    // A tween rather than a routine: it runs whether or not this object is active.
    const engine::Ref<engine::GameObject> object(gameObject());
    // The callback holds a reference that it resolves at the end, so an object destroyed earlier
    // does no harm.
    engine::Tweens::Sequence().AppendInterval(lifetime).AppendCallback([object] {
        if (engine::GameObject* o = object.get()) engine::Destroy(*o);
    });
}

void FloatingText::Animate(const std::string& value, engine::Color color, float scale) {
    engine::Transform& self = transform();
    if (engine::UiText* label = FindText()) {
        label->text = value;
        label->color = color;
        // Full alpha whatever the given colour carries, as the fade has to start from 1.
        label->color.a = 1.0f;
        engine::Tweens::Fade(*label, 0.0f, fadeDuration);
    }
    engine::Tweens::Move(self, self.position() + engine::Vec3(0.0f, riseHeight, 0.0f), riseDuration);
    // With a punchFactor of 2, a scale of 0.5 gives a punch of 1.
    engine::Tweens::PunchScale(self, engine::Vec3(punchFactor * scale), punchDuration, punchVibrato, punchElasticity)
        .SetEase(engine::Ease::OutBounce);
}

void FloatingText::Spawn(const engine::TemplateRef& number, engine::Vec3 centre, float spread, const std::string& value,
                         engine::Color color, float scale) {
    if (!number) return;
    const engine::Vec3 at = centre + engine::Random::InsideUnitSphere() * spread;
    engine::GameObject* made = EffectPool::Spawn(number, at, engine::IdentityQuat(), 0.0f);
    FloatingText* text = made ? made->GetComponent<FloatingText>() : nullptr;
    // A copy without this component goes straight back to the pool rather than staying in the
    // scene.
    if (!text) {
        if (made) EffectPool::Release(*made);
        return;
    }
    // The lifetime is a field of the copy, so it can only be set once the copy has been made.
    EffectPool::KeepFor(*made, text->lifetime);
    text->Animate(value, color, scale);
}
