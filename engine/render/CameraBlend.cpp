/*
 * Turns the elapsed share of a camera blend into the share of the way covered.
 */
#include "engine/render/CameraBlend.h"

#include <algorithm>

namespace engine {

float BlendCurve(BlendStyle style, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (style) {
        case BlendStyle::Cut: return 1.0f;
        case BlendStyle::EaseIn: return t * t;
        // Mirrors EaseIn: at t = 0.25, u is 0.75 and the result 0.4375, against EaseIn's 0.0625.
        case BlendStyle::EaseOut: return 1.0f - u * u;
        case BlendStyle::HardIn: return t * t * t;
        case BlendStyle::HardOut: return 1.0f - u * u * u;
        case BlendStyle::Linear: return t;
        case BlendStyle::EaseInOut:
        case BlendStyle::Custom: break;
    }
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
