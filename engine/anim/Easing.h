#pragma once

#include <vector>

#include "engine/scene/Reflect.h"

namespace engine {

// How a value moves from its start to its end over normalised time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
            InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
            InOutBounce)

// The eased progress at `t` in [0, 1] (clamped): exactly 0 at 0 and 1 at 1.
// Back and elastic curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// One point of an authored curve, with the slopes it is entered and left by.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};
ENGINE_RECORD(Keyframe, time, value, inTangent, outTangent)

// A curve through keyframes, cubic Hermite between neighbours and flat at the
// first and last key's value outside them. Empty: 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are kept in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Inserted after any key at the same time.
    void AddKey(const Keyframe& key);

private:
    std::vector<Keyframe> keys_;
};

// A list of keyframes: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...].
// Absent key fields are 0; keys may come in any order.
template <>
struct Codec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& v, ReadContext& c);
    static Json Write(const AnimationCurve& v, WriteContext& c);
};

}  // namespace engine
