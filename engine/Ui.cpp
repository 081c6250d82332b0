/*
 * Turns anchors, offsets and sizes in canvas units into window pixels. A rectangle is worked out
 * from its parent's, recursively up to a canvas, and nothing is cached, so each call follows the
 * current window and hierarchy.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

float Canvas::ScaleFor(Vec2 window) const {
    const float byWidth = referenceResolution.x > 0.0f ? window.x / referenceResolution.x : 1.0f;
    const float byHeight = referenceResolution.y > 0.0f ? window.y / referenceResolution.y : 1.0f;
    // Blended in log space, so half way between two scales is their geometric mean.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With equal weights, scales of 2 by width and 1 by height give 2^0.5, about 1.41.
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

ScreenRect UiRect::Rect(Vec2 window) const {
    const Transform* parent = transform().parent();
    const GameObject* above = parent ? &parent->gameObject() : nullptr;
    ScreenRect outer;
    float scale = 1.0f;
    if (const UiRect* rect = above ? above->GetComponent<UiRect>() : nullptr) {
        outer = rect->Rect(window);
        const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
        if (!canvas) return {};
        scale = canvas->ScaleFor(window);
    } else if (const Canvas* canvas = above ? above->GetComponent<Canvas>() : nullptr) {
        outer = {Vec2{0.0f}, window};
        scale = canvas->ScaleFor(window);
    } else if (GetComponent<Canvas>()) {
        // Tried last: a rectangle on the canvas object itself fills the window, whatever its own
        // anchors say.
        return {Vec2{0.0f}, window};
    } else {
        return {};
    }
    const Vec2 span = outer.size();
    const Vec2 cornerMin = outer.min + span * anchorMin;
    const Vec2 cornerMax = outer.min + span * anchorMax;
    // With both anchors at 0.5 the corners coincide and `size` alone counts: 100 units at scale 2
    // make 200 pixels.
    const Vec2 grown = (cornerMax - cornerMin) + size * scale;
    const Vec2 anchorPoint = glm::mix(cornerMin, cornerMax, pivot);
    const Vec2 min = anchorPoint + offset * scale - grown * pivot;
    return {min, min + grown};
}

}  // namespace engine
