#pragma once

#include "engine/scene/Reflect.h"

namespace engine {

// How the camera moves from one live virtual camera to the next.
enum class BlendStyle {
    Cut,        // at once
    EaseInOut,  // slow start, slow end
    EaseIn,     // slow start
    EaseOut,    // slow end
    HardIn,     // a slower start than EaseIn, then a fast arrival
    HardOut,    // a fast departure, then a slower end than EaseOut
    Linear,
    Custom,  // no curve of its own yet: eases in and out
};
ENGINE_ENUM(BlendStyle, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom)

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds
};
ENGINE_RECORD(CameraBlend, style, duration)

// The share of the way covered at `t`, the share of the blend's time gone
// (clamped to [0, 1]). Exactly 0 at 0 and 1 at 1; a cut is 1 throughout.
float BlendCurve(BlendStyle style, float t);

}  // namespace engine
