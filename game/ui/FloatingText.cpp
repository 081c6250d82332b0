#include "game/ui/FloatingText.h"

#include "engine/anim/Tween.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTweens.h"

engine::UiText* FloatingText::FindText() {
    if (!text) {
        if (engine::UiText* found = gameObject().GetComponentInChildren<engine::UiText>(true)) text = *found;
    }
    return text.get();
}

void FloatingText::SetUp(const std::string& value, engine::Color color, float scale) {
    engine::Transform& self = transform();
    if (engine::UiText* label = FindText()) {
        label->text = value;
        label->color = color;
        label->color.a = 1.0f;
        engine::Tweens::Fade(*label, 0.0f, fadeDuration);
    }
    engine::Tweens::Move(self, self.position() + engine::Vec3(0.0f, riseHeight, 0.0f), riseDuration);
    engine::Tweens::PunchScale(self, engine::Vec3(punchFactor * scale), punchDuration, punchVibrato, punchElasticity)
        .SetEase(engine::Ease::OutBounce);
    // A tween rather than a routine: it runs whether or not this object is active.
    const engine::Ref<engine::GameObject> object(gameObject());
    engine::Tweens::Sequence().AppendInterval(lifetime).AppendCallback([object] {
        if (engine::GameObject* o = object.get()) engine::Destroy(*o);
    });
}

void FloatingText::Spawn(const engine::TemplateRef& number, engine::Vec3 centre, float spread, const std::string& value,
                         engine::Color color, float scale) {
    if (!number) return;
    const engine::Vec3 at = centre + engine::Random::InsideUnitSphere() * spread;
    engine::GameObject* made = engine::Instantiate(number, at, engine::IdentityQuat());
    if (FloatingText* text = made ? made->GetComponent<FloatingText>() : nullptr) text->SetUp(value, color, scale);
}
