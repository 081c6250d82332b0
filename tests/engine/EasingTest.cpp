/*
 * Checks the easing functions and the keyed animation curves. The easing tests combine rules that
 * hold for whole families, such as exact ends and mirror symmetry, with values worked out by hand.
 * The curve tests evaluate curves made in code, then read and write a curve field on a component
 * through reflection and JSON. CurveHolder exists for that last part and must be registered before
 * its type is looked up. Malformed content has to yield one precise error and leave the old curve
 * in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Easing.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;

// The families as In, Out, InOut.
struct Family {
    const char* name;
    Ease in, out, inOut;
};
// Names each family's three variants together, so the tests can relate them to one another. Linear
// has no variants and is left out.
const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveStartsAtExactlyZeroEndsAtExactlyOneAndClampsOutside) {
    const auto all = engine::EnumValues<Ease>();
    // Ten families of three plus Linear make 31. A newly added curve breaks this count, a reminder
    // to extend the table above as well.
    ASSERT_EQ(all.size(), 31u) << "Linear and ten families of three";
    for (Ease ease : all) {
        SCOPED_TRACE(engine::EnumName(ease));
        EXPECT_EQ(engine::EnumFromName<Ease>(engine::EnumName(ease)), ease);
        // Exact equality is intended at the ends, since an animation has to land on its target and
        // not merely close to it.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 3.0f), 1.0f);
        // NaN fails every ordered comparison, so a plain clamp could let it through. The rule here
        // is that it counts as the start.
        EXPECT_EQ(EaseValue(ease, NAN), 0.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InExpo at
    // 0.5 is 2 to the power -5 = 0.03125, and InCirc at 0.5 is 1 - sqrt(1 - 0.25).
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
    }
}

TEST(Ease, InIsOutPlayedBackwardsAndInOutIsSymmetricAboutTheMiddle) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For example, InQuad at 0.25 is 0.0625, and OutQuad at 0.75 is 0.9375, which is 1 -
            // 0.0625.
            EXPECT_NEAR(EaseValue(f.in, t), 1.0f - EaseValue(f.out, 1.0f - t), 1e-5f) << "t " << t;
            // A half turn about the point (0.5, 0.5) maps the curve onto itself: InOutQuad gives
            // 0.125 at 0.25 and 0.875 at 0.75.
            EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 1e-5f) << "t " << t;
        }
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRangeAndTheSmoothFamiliesNeverTurnBack) {
    // Both start at 0, inside the unit range, so the limits checked below can only be passed by
    // samples that really leave it.
    float outBackMax = 0.0f, inBackMin = 0.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
    }
    EXPECT_GT(outBackMax, 1.05f) << "OutBack overshoots its end";
    EXPECT_LT(inBackMin, -0.05f) << "InBack pulls back before it starts";

    for (const Family& f : kFamilies) {
        const std::string name = f.name;
        // These two go outside 0 to 1 by design, so the range check below would fail for them.
        if (name == "Back" || name == "Elastic") continue;
        SCOPED_TRACE(name);
        for (Ease ease : {f.in, f.out, f.inOut}) {
            float previous = 0.0f;
            for (float t = 0.01f; t < 1.0f; t += 0.01f) {
                const float v = EaseValue(ease, t);
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
                // Bounce stays within the range but falls back between its hops, so only the range
                // is checked for it.
                if (name != "Bounce") {
                    // The small allowance absorbs float rounding where a curve is nearly flat.
                    EXPECT_GE(v, previous - 1e-6f) << engine::EnumName(ease) << " at " << t;
                }
                previous = v;
            }
        }
    }
}

TEST(AnimationCurve, EaseInOutIsFlatAtBothEndsAndHalfWayInTheMiddle) {
    // The curve runs from value 10 at time 1 to value 20 at time 3, so time 2 is the middle and
    // gives 15.
    const AnimationCurve curve = AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 15.0f);
    // Time 1.5 is a quarter of the way: 3 * 0.0625 - 2 * 0.015625 = 0.15625, which gives a value
    // of 11.5625.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10.0f + 10.0f * 0.15625f) << "smoothstep at a quarter";
    // Flat ends: a step in from either end barely moves.
    EXPECT_NEAR(curve.Evaluate(1.02f), 10.0f, 0.01f);
    // At 99 percent of the way the curve is about 0.003 short of 20, where a straight line would
    // still be 0.1 short.
    EXPECT_NEAR(curve.Evaluate(2.98f), 20.0f, 0.01f);
    // Clamped outside the keys.
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.5f), 20.0f);
}

TEST(AnimationCurve, TangentsShapeTheSegments) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // The line climbs 4 in 2 time units, so its slope is 2 and the value at t is 2 * t.
    for (float t : {0.25f, 0.5f, 1.0f, 1.75f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 2.0f * t);

    // Three keys, given out of order; the middle one is a peak left and entered flat.
    const AnimationCurve hill({{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    ASSERT_EQ(hill.keys().size(), 3u);
    // The key at time 1 was given last, so finding it at index 1 shows that the constructor sorts.
    EXPECT_EQ(hill.keys()[1].time, 1.0f);
    // With flat tangents at both keys, the middle of a segment is the mean of its two values, here
    // 0 and 1.
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(hill.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(hill.Evaluate(1.5f), 0.5f);

    // Two keys at one time make a step.
    AnimationCurve step = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    // Linear already placed a key with value 0 at time 1. This one must be kept beside it and
    // after it, not replace it, or the jump from 0 to 5 would be lost.
    step.AddKey({1.0f, 5.0f, 0.0f, 0.0f});
    step.AddKey({2.0f, 5.0f, 0.0f, 0.0f});
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.001f), 5.0f);
}

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsItsValueEverywhere) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve one({{3.0f, 7.0f, 1.0f, 1.0f}});
    // The key's tangents are 1, yet they have no effect: with a single key there is no segment to
    // shape, before or after it.
    for (float t : {-1.0f, 3.0f, 10.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

class CurveHolder : public engine::Component {
public:
    AnimationCurve curve;
};
// Describes the field for reflection. The constant after it registers the type during static
// initialisation, so the tests can dereference the result of the type lookup.
ENGINE_COMPONENT(CurveHolder, curve)
const bool curveHolderRegistered = (engine::RegisterTypes<CurveHolder>(), true);

TEST(AnimationCurve, ContentSetsACurveFieldAsAListOfKeys) {
    engine::Engine engine;
    CurveHolder& holder = engine.scene().CreateObject("holder").AddComponent<CurveHolder>();
    const engine::TypeInfo& type = *engine::TypeRegistry::Of(typeid(CurveHolder));
    engine::ContentReport report;
    engine::ReadContext context("inline.json", report);

    engine::ReadFields(type, &holder, engine::Json::parse(R"({"curve": [{"time": 1, "value": 2},
                                                         {"time": 0, "value": 0, "outTangent": 4, "inTangent": 1}]})"),
                       context);
    // Prints each unexpected error in full, which says more than a failed count would.
    for (const auto& e : report.errors) ADD_FAILURE() << e.ToString();
    ASSERT_EQ(holder.curve.keys().size(), 2u);
    const Keyframe& first = holder.curve.keys()[0];
    EXPECT_EQ(first.time, 0.0f) << "keys are put in time order";
    EXPECT_EQ(first.inTangent, 1.0f);
    EXPECT_EQ(first.outTangent, 4.0f);
    EXPECT_EQ(holder.curve.keys()[1].value, 2.0f);
    EXPECT_EQ(holder.curve.keys()[1].inTangent, 0.0f) << "absent key fields are 0";

    engine::WriteContext write;
    const engine::Json written = engine::WriteFields(type, &holder, write);
    // Writing gives the sorted order and spells out the tangents that the input left absent, so
    // the text is not the one that was read.
    EXPECT_EQ(written, engine::Json::parse(R"({"curve": [
        {"time": 0.0, "value": 0.0, "inTangent": 1.0, "outTangent": 4.0},
        {"time": 1.0, "value": 2.0, "inTangent": 0.0, "outTangent": 0.0}]})"));
}

TEST(AnimationCurve, MalformedCurvesAreReportedAndLeaveTheFieldAsItWas) {
    engine::Engine engine;
    CurveHolder& holder = engine.scene().CreateObject("holder").AddComponent<CurveHolder>();
    // A known straight line from 0 to 1. It is set once, before the loop, so a case that damaged
    // it would also show in the cases after it.
    holder.curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const engine::TypeInfo& type = *engine::TypeRegistry::Of(typeid(CurveHolder));

    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // The second case has a valid first key and a bad second one, which shows that a list is taken
    // as a whole or not at all. Paths count keys from 0, so /curve/1/time is in the second key.
    const Case cases[] = {
        {R"({"curve": 3})", "/curve", "expected a list of curve keys, got the number 3"},
        {R"({"curve": [{"time": 0}, {"time": "late"}]})", "/curve/1/time", "expected a number, got the text \"late\""},
        {R"({"curve": [{"time": 0, "slope": 1}]})", "/curve/0/slope", "Keyframe has no field 'slope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::ContentReport report;
        engine::ReadContext context("inline.json", report);
        engine::ReadFields(type, &holder, engine::Json::parse(c.json), context);
        // Exactly one error is expected, and the ASSERT also protects the two reads of errors[0]
        // below.
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].path, c.path);
        EXPECT_EQ(report.errors[0].message, c.message);
        EXPECT_EQ(holder.curve.keys().size(), 2u);
        EXPECT_FLOAT_EQ(holder.curve.Evaluate(0.5f), 0.5f);
    }
}

}  // namespace
