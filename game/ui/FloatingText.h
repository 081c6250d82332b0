#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Ui.h"

// A number that pops out, rises and fades away. Set up on a fresh object it
// removes the object when its life is over; the copies Spawn hands out come
// from the effect pool and go back there instead.
class FloatingText : public engine::Component {
public:
    // Empty: the first text on this object or under it.
    engine::Ref<engine::UiText> text;

    float fadeDuration = 1.0f;  // alpha from 1 to 0
    float riseHeight = 7.0f;    // world units up
    float riseDuration = 2.0f;
    float punchFactor = 2.0f;  // the scale punch is this times the given scale
    float punchDuration = 0.5f;
    int punchVibrato = 1;
    float punchElasticity = 1.0f;
    float lifetime = 2.0f;  // seconds until the object goes

    void SetUp(const std::string& value, engine::Color color, float scale);

    // A pooled copy of `number` at a random point within `spread` of `centre`,
    // set up with the text; nothing when the template is empty or has no FloatingText.
    static void Spawn(const engine::TemplateRef& number, engine::Vec3 centre, float spread, const std::string& value,
                      engine::Color color, float scale);

private:
    // The text, colour and motion without the removal at the end.
    void Animate(const std::string& value, engine::Color color, float scale);
    engine::UiText* FindText();
};
ENGINE_COMPONENT(FloatingText, text, fadeDuration, riseHeight, riseDuration, punchFactor, punchDuration, punchVibrato,
                 punchElasticity, lifetime)
