/*
 * Shapes values over time in two ways: the fixed easing formulas behind EaseValue and the keyframe
 * splines of AnimationCurve. EaseValue answers both ends itself and hands the progress between
 * them to Curve, which picks the formula. An AnimationCurve has its keys sorted by time from
 * construction on, AddKey keeps that order, and the binary search in Evaluate relies on it. The
 * codec builds curves through the same constructor, so keys read from JSON are sorted as well.
 */
#include "engine/anim/Easing.h"
#include "engine/scene/ReflectFields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10%)
// Each half of InOutBack is drawn at half height, so the pull is raised to keep its overshoot at
// about 10% too.
constexpr float kBackInOut = kBack * 1.525f;
// One swing of the sine takes 3 units of its argument, which at 10 * t is 0.3 of the progress; the
// in-out version takes 4.5 units at 20 * t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float base, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}

float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5: with n = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125, and t = 0.5 gives 1 - 1/2.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of the same steepness, each shifted to its own low point. Since n is d * d, the
// first reaches 1 at t = 1/d, and the offsets 0.75, 0.9375 and 0.984375 bring the later ones back
// up to exactly 1 where they end.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // At t = 0 this would give 2^-10, about 0.001, and OutExpo misses 1 by as much at t = 1;
        // EaseValue never asks for those points.
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float w = u - 2.0f;
            return (w * w * ((kBackInOut + 1.0f) * w + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        // The falling-in bounce is OutBounce run backwards and upside down; InOutBounce joins a
        // half-size copy of each at 0.5.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// ---- AnimationCurve -----------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, so two of them make a jump from
    // the first value to the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal tangents of this slope the Hermite form is a straight line: from (0, 0) to (2, 4)
    // the slope is 2, and time 1 gives 2. Keys at one time would divide by zero, so they get slope
    // 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as a negation so that a NaN time also takes the first value instead of reaching the
    // search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; there is one, and one at or before it.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Cannot be zero: the search gives a.time <= time < b.time, even among keys of equal time.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // span.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& c) {
    if (!j.is_array()) {
        c.Error("expected a list of curve keys, got " + DescribeJson(j));
        return;
    }
    const std::size_t before = c.errorCount();
    std::vector<Keyframe> keys;
    Codec<std::vector<Keyframe>>::Read(j, keys, c);
    // The keys are read into a list of their own and taken over only when no error was added, so a
    // bad list leaves v as it was.
    if (c.errorCount() == before) v = AnimationCurve(std::move(keys));
}

Json Codec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext& c) {
    return Codec<std::vector<Keyframe>>::Write(v.keys(), c);
}

}  // namespace engine
