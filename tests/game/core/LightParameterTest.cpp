/*
 * Drives a LightParameter and a Light on one lamp through whole engine frames and checks what the
 * light shows. A test fills a list, sets its modify flag and in most cases a step time, then steps
 * the engine; the first Step takes up the list, and later ones blend from entry to entry and back
 * to the start. The numbers rest on a frame of 1/60 s. Lists with fewer than two values are
 * refused: one logged error, the flag cleared, the light untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "game/core/LightParameter.h"

namespace {

using TolvarLibrary::Tools::Lights::LightParameter;

constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// The alpha differs from the other two colours so that a blend which skips alpha shows up.
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 1e-4f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

class LightParameterTest : public testing::Test {
protected:
    // The engine comes first because members are initialised in order and the references below are
    // taken from its scene. Tests set the parameter's fields after AddComponent but before the
    // first Step.
    engine::Engine engine;
    engine::GameObject& lamp = engine.scene().CreateObject("Lamp");
    engine::Light& light = lamp.AddComponent<engine::Light>();
    LightParameter& parameter = lamp.AddComponent<LightParameter>();
};

TEST_F(LightParameterTest, TheLightsOwnColourAndASingleOtherAreCycledBetween) {
    light.color = kBlue;
    parameter.selectedIsFirst = true;
    parameter.modifyColor = true;
    parameter.colors = {kRed};
    parameter.timeColor = 0.1f;
    engine.Step();

    // selectedIsFirst puts the light's own colour in front of the list, so one entry becomes two.
    ASSERT_EQ(parameter.colors.size(), 2u);
    EXPECT_EQ(parameter.colors[0], kBlue);
    EXPECT_EQ(parameter.colorA, kBlue);
    EXPECT_EQ(parameter.colorB, kRed);
    EXPECT_TRUE(Near(light.color, kBlue)) << "the first step starts at the light's own colour";

    // seen[0] is the colour after the first step, so seen[i] lies i frames into the cycle. A leg
    // of 0.1 s takes 6 frames, and 30 frames hold about five legs: red near 6, 18 and 30, blue
    // near 12 and 24.
    std::vector<engine::Color> seen{light.color};
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
        seen.push_back(light.color);
    }
    int reachedRed = 0;
    int backToBlue = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Counts arrivals, not frames spent at a colour: the previous frame must have been off it.
        if (Near(seen[i], kRed) && !Near(seen[i - 1], kRed)) ++reachedRed;
        if (Near(seen[i], kBlue) && !Near(seen[i - 1], kBlue)) ++backToBlue;
    }
    EXPECT_GE(reachedRed, 2);
    EXPECT_GE(backToBlue, 2);
    EXPECT_TRUE(Near(seen[3], engine::Color{0.5f, 0.0f, 0.5f, 0.75f})) << "halfway: every channel blends, alpha too";
}

TEST_F(LightParameterTest, IntensitiesAreWalkedPairByPairAndWrapAround) {
    light.intensity = 7.0f;
    parameter.modifyIntensity = true;
    parameter.intensities = {1.0f, 2.0f, 4.0f};
    parameter.timeIntensity = 0.05f;
    engine.Step();
    EXPECT_FLOAT_EQ(light.intensity, 1.0f) << "the light starts at the first entry";

    std::vector<std::pair<float, float>> steps{{parameter.intensityA, parameter.intensityB}};
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step();
        const std::pair<float, float> current{parameter.intensityA, parameter.intensityB};
        // Records a pair only when it changes. A leg of 0.05 s lasts about 3 frames, so 20 frames
        // are enough for the four pairs compared below.
        if (current != steps.back()) steps.push_back(current);
        // The leg from 4 back to 1 falls, so A may be larger than B; sorting them gives valid
        // bounds in both directions.
        const float low = std::min(current.first, current.second);
        const float high = std::max(current.first, current.second);
        EXPECT_GE(light.intensity, low - 1e-4f);
        EXPECT_LE(light.intensity, high + 1e-4f);
    }
    ASSERT_GE(steps.size(), 4u);
    const std::vector<std::pair<float, float>> expected{{1.0f, 2.0f}, {2.0f, 4.0f}, {4.0f, 1.0f}, {1.0f, 2.0f}};
    // The parentheses matter: braces would deduce a vector holding the two iterators. The fourth
    // pair repeats the first and shows the wrap.
    EXPECT_EQ(std::vector(steps.begin(), steps.begin() + 4), expected);
    EXPECT_EQ(parameter.intensities.size(), 3u) << "the light's own intensity is not part of the list";
}

TEST_F(LightParameterTest, RangesDriveTheLightsRange) {
    parameter.modifyRange = true;
    parameter.ranges = {5.0f, 15.0f};
    parameter.timeRange = 0.5f;
    engine.Step();
    EXPECT_FLOAT_EQ(light.range, 5.0f);
    // 15 frames are 0.25 s, half of the 0.5 s step, so the range is midway from 5 to 15.
    engine.RunFrames(15);
    EXPECT_NEAR(light.range, 10.0f, 1e-3f);
}

TEST_F(LightParameterTest, AZeroStepTimeStepsEveryFrame) {
    parameter.modifyColor = true;
    parameter.colors = {kRed, kGreen};
    parameter.timeColor = 0.0f;
    engine.Step();
    for (int frame = 0; frame < 4; ++frame) {
        // With no time to blend, the first step already lands on the second colour: green, red,
        // green, red after steps 1 to 4.
        EXPECT_TRUE(Near(light.color, frame % 2 == 0 ? kGreen : kRed)) << frame;
        engine.Step();
    }
}

TEST_F(LightParameterTest, ASingleColourWithoutTheLightsOwnIsRefused) {
    light.color = kBlue;
    parameter.modifyColor = true;
    parameter.colors = {kRed};
    engine::LogCapture log;
    engine.RunFrames(5);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "Lampe (Lamp) : Une seule couleur est sélectionnée");
    EXPECT_FALSE(parameter.modifyColor);
    EXPECT_EQ(light.color, kBlue);
}

enum class Aspect { Color, Intensity, Range };

struct RefusedList {
    Aspect aspect;
    bool selectedIsFirst;
    std::size_t entries;
    const char* message;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter. The
// names are indexed by the enum's value, so they must keep the order of Aspect.
void PrintTo(const RefusedList& c, std::ostream* os) {
    const char* aspects[] = {"colours", "intensities", "ranges"};
    *os << c.entries << " " << aspects[static_cast<int>(c.aspect)] << (c.selectedIsFirst ? ", the first selected" : "");
}

class LightParameterRefusal : public LightParameterTest, public testing::WithParamInterface<RefusedList> {};

TEST_P(LightParameterRefusal, LogsTheErrorAndLeavesThatAspectAlone) {
    const RefusedList& c = GetParam();
    light.color = kBlue;
    light.intensity = 3.0f;
    light.range = 8.0f;
    parameter.selectedIsFirst = c.selectedIsFirst;
    bool* modify = nullptr;
    switch (c.aspect) {
        case Aspect::Color:
            parameter.colors.assign(c.entries, kRed);
            modify = &parameter.modifyColor;
            break;
        case Aspect::Intensity:
            parameter.intensities.assign(c.entries, 1.0f);
            modify = &parameter.modifyIntensity;
            break;
        case Aspect::Range:
            parameter.ranges.assign(c.entries, 1.0f);
            modify = &parameter.modifyRange;
            break;
    }
    *modify = true;
    engine::LogCapture log;
    engine.RunFrames(5);

    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries()[0].message, c.message);
    EXPECT_FALSE(*modify);
    EXPECT_EQ(light.color, kBlue);
    EXPECT_EQ(light.intensity, 3.0f);
    EXPECT_EQ(light.range, 8.0f);
}

// The light's own value counts as one entry: an empty list with selectedIsFirst gives the same
// message as one entry without it.
INSTANTIATE_TEST_SUITE_P(
    Messages, LightParameterRefusal,
    testing::Values(RefusedList{Aspect::Color, false, 1, "Lampe (Lamp) : Une seule couleur est sélectionnée"},
                    RefusedList{Aspect::Color, false, 0, "Lampe (Lamp) : Aucune couleur sélectionnée"},
                    RefusedList{Aspect::Color, true, 0, "Lampe (Lamp) : Une seule couleur est sélectionnée"},
                    RefusedList{Aspect::Intensity, false, 1, "Lampe (Lamp) : Une seule intensité est sélectionnée"},
                    RefusedList{Aspect::Intensity, false, 0, "Lampe (Lamp) : Aucune intensité sélectionnée"},
                    RefusedList{Aspect::Intensity, true, 0, "Lampe (Lamp) : Une seule intensité est sélectionnée"},
                    RefusedList{Aspect::Range, false, 1, "Lampe (Lamp) : Une seule range est sélectionnée"},
                    RefusedList{Aspect::Range, false, 0, "Lampe (Lamp) : Aucune range sélectionnée"},
                    RefusedList{Aspect::Range, true, 0, "Lampe (Lamp) : Une seule range est sélectionnée"}));

}  // namespace
