/*
 * Draws a stat's value and cost against its level as SVG text. Svg gets both point lists from
 * FormulaCalculator, takes the level range from the value points and a separate vertical range for
 * each curve from SpanOf, and has a Plot turn levels and amounts into pixels. Elements are
 * appended in drawing order, so axes and markers lie beneath the curves. Levels come from the
 * default fields and not from the stored ones, so a player's progress does not move the markers.
 */
#include "game/economy/UpgradeCurveChart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/XmlText.h"
#include "game/economy/FormulaCalculator.h"
#include "game/economy/NumericFormat.h"
#include "game/economy/UITools.h"
#include "game/economy/UpgradeProperty.h"

namespace {

// The margins leave a plotting area 580 wide and 304 high, with x from 70 to 650 and y from 56 to
// 360. The titles, level numbers and scale labels are placed in the margins around it.
constexpr float kWidth = 720;
constexpr float kHeight = 420;
constexpr float kLeft = 70;
constexpr float kRight = 70;
constexpr float kTop = 56;
constexpr float kBottom = 60;
// Caps the levels drawn, and so the size of the document: a stat with 500 levels asks the formulas
// for 201 points per curve.
constexpr int kMostPoints = 200;
constexpr const char* kValueColour = "#2f6fd6";
constexpr const char* kCostColour = "#e07b1f";
constexpr const char* kMarkColour = "#9a3fc0";

std::string N(double v) { return NumericFormat::Format(v, "0.##"); }
// Scale labels are shortened to fit the side margins: 1500 reads as 1.5K.
std::string Label(float v) { return UITools::ConvertValue(v, "F1", "0.##"); }

struct Range {
    float low = 0;
    float high = 1;
};

// The span of the finite ys, from 0 when all are positive, never empty.
Range SpanOf(const std::vector<engine::Vec2>& points) {
    // Starting at zero keeps the zero line in the range: values from 20 to 50 span 0 to 50, and
    // values from -9 to -3 span -9 to 0.
    Range r{0.0f, 0.0f};
    for (const engine::Vec2& p : points) {
        // One infinite point would stretch the range without end and leave no usable scale for the
        // rest.
        if (!std::isfinite(p.y)) continue;
        r.low = std::min(r.low, p.y);
        r.high = std::max(r.high, p.y);
    }
    // A curve that is zero throughout gets the range 0 to 1, because Plot::Y divides by the height
    // of the range.
    if (r.high - r.low < 1e-6f) r.high = r.low + 1.0f;
    return r;
}

class Plot {
public:
    // Keeps at least one level between the ends, so X never divides by zero when there is a single
    // level.
    Plot(float firstX, float lastX) : firstX_(firstX), lastX_(std::max(lastX, firstX + 1.0f)) {}

    // With levels 1 to 11, level 6 is halfway and lands at 70 + 0.5 * 580 = 360.
    float X(float level) const { return kLeft + (level - firstX_) / (lastX_ - firstX_) * (kWidth - kLeft - kRight); }
    // SVG's y grows downwards, so the amount is subtracted from the bottom edge. In a range of 0
    // to 50, the value 25 lands at 360 - 0.5 * 304 = 208.
    static float Y(float v, Range r) { return kHeight - kBottom - (v - r.low) / (r.high - r.low) * (kHeight - kTop - kBottom); }

    std::string Line(const std::vector<engine::Vec2>& points, Range r, const char* colour, const char* what) const {
        std::string path;
        // While the pen is up, the next finite point starts a new stretch with a move. If level 3
        // of 1 to 5 is not finite, the path joins 1 to 2 and 4 to 5 and leaves a gap between them.
        bool pen = false;
        for (const engine::Vec2& p : points) {
            if (!std::isfinite(p.y)) {
                pen = false;
                continue;
            }
            path += (pen ? " L" : " M") + N(X(p.x)) + " " + N(Y(p.y, r));
            pen = true;
        }
        // A finite point between two gaps yields a move with no line, so its dot is all that shows
        // it. The title inside each dot carries the exact numbers.
        std::string dots;
        for (const engine::Vec2& p : points) {
            if (std::isfinite(p.y))
                dots += "<circle cx=\"" + N(X(p.x)) + "\" cy=\"" + N(Y(p.y, r)) + "\" r=\"2.5\" fill=\"" + colour +
                        "\"><title>level " + N(p.x) + ": " + what + " " + N(p.y) + "</title></circle>";
        }
        return "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"/>" + dots;
    }

    // Only `text` is escaped. `colour` goes into the markup as it is, so it has to be a plain
    // colour constant.
    std::string Marker(float level, const char* colour, std::string_view text, bool dashed) const {
        const std::string x = N(X(level));
        return "<line x1=\"" + x + "\" y1=\"" + N(kTop) + "\" x2=\"" + x + "\" y2=\"" + N(kHeight - kBottom) +
               "\" stroke=\"" + colour + "\" stroke-width=\"1.5\"" + (dashed ? " stroke-dasharray=\"5 4\"" : "") +
               "/><text x=\"" + x + "\" y=\"" + N(kTop - 6) + "\" font-size=\"11\" text-anchor=\"middle\" fill=\"" +
               colour + "\">" + engine::EscapeXml(text) + "</text>";
    }

private:
    float firstX_;
    float lastX_;
};

std::string Axes(const Plot& plot, float firstLevel, float lastLevel, Range value, Range cost) {
    std::string out;
    const std::string bottom = N(kHeight - kBottom);
    out += "<line x1=\"" + N(kLeft) + "\" y1=\"" + bottom + "\" x2=\"" + N(kWidth - kRight) + "\" y2=\"" + bottom +
           "\" stroke=\"#444\"/>";
    out += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(kTop) + "\" x2=\"" + N(kLeft) + "\" y2=\"" + bottom +
           "\" stroke=\"" + kValueColour + "\"/>";
    out += "<line x1=\"" + N(kWidth - kRight) + "\" y1=\"" + N(kTop) + "\" x2=\"" + N(kWidth - kRight) + "\" y2=\"" +
           bottom + "\" stroke=\"" + kCostColour + "\"/>";
    const int levels = static_cast<int>(lastLevel - firstLevel);
    // Thins out the level numbers on long axes. Levels 1 to 36 give a step of 35 / 10 = 3, so 1,
    // 4, 7 and on to 34 are labelled and 36 is not. Below ten levels the division gives 0, and the
    // minimum of 1 keeps the loop moving.
    const int step = std::max(1, levels / 10);
    for (int level = static_cast<int>(firstLevel); level <= static_cast<int>(lastLevel); level += step) {
        const std::string x = N(plot.X(static_cast<float>(level)));
        out += "<text x=\"" + x + "\" y=\"" + N(kHeight - kBottom + 16) +
               "\" font-size=\"11\" text-anchor=\"middle\">" + std::to_string(level) + "</text>";
    }
    out += "<text x=\"" + N(kWidth / 2) + "\" y=\"" + N(kHeight - 18) +
           "\" font-size=\"12\" text-anchor=\"middle\">level</text>";
    for (int i = 0; i <= 4; ++i) {
        const float fraction = static_cast<float>(i) / 4.0f;
        const float v = value.low + fraction * (value.high - value.low);
        const float c = cost.low + fraction * (cost.high - cost.low);
        // One height serves both labels, because the same fraction of either range falls at the
        // same y. The extra 4 moves the text baseline down so the number sits level with its
        // amount.
        const std::string y = N(Plot::Y(v, value) + 4);
        out += "<text x=\"" + N(kLeft - 6) + "\" y=\"" + y + "\" font-size=\"11\" text-anchor=\"end\" fill=\"" +
               kValueColour + "\">" + engine::EscapeXml(Label(v)) + "</text>";
        out += "<text x=\"" + N(kWidth - kRight + 6) + "\" y=\"" + y + "\" font-size=\"11\" fill=\"" + kCostColour +
               "\">" + engine::EscapeXml(Label(c)) + "</text>";
    }
    return out;
}

}  // namespace

std::string UpgradeCurveChart::Svg(const UpgradeProperty& p, std::string_view title) {
    // A maximum of zero or less is drawn as one level, so the formulas are given at least two
    // points to make.
    const int maxLevel = std::clamp(p.defaultMaxLevel, 1, kMostPoints);
    const int points = maxLevel + 1;  // levels 1 .. maxLevel + 1, one apart
    // The arguments go by position and many are floats, so two swapped ones would still compile
    // and quietly draw another curve. Keep both calls in step with FormulaCalculator's parameters.
    const std::vector<engine::Vec2> value = FormulaCalculator::GenerateValueCurvePoints(
        p.valueFormulaType, p.valueFormulaTypeCustom, maxLevel, p.initialValue, p.valueMultiplier, p.valueAdditioner,
        p.X3, p.X2, p.X1, p.A, p.defaultLevel, p.marketLevel, p.logBase, p.midpoint, p.steepness, p.maxValue, points);
    const std::vector<engine::Vec2> cost = FormulaCalculator::GenerateCostCurvePoints(
        p.costFormulaType, p.costFormulaTypeCustom, maxLevel, p.nonLinearCostMultiplier, p.firstLevelsCosts,
        p.initialCost, p.costMultiplier, p.costAdditioner, p.cX3, p.cX2, p.cX1, p.cA, p.defaultLevel, p.CostTier(),
        p.costLogBase, p.costMidpoint, p.costSteepness, p.costMaxValue, points);
    // Without value points the axis runs from 1 to 2, so the frame and markers can still be drawn.
    const float firstLevel = value.empty() ? 1.0f : value.front().x;
    const float lastLevel = value.empty() ? 2.0f : value.back().x;
    const Plot plot(firstLevel, lastLevel);
    // Each curve has its own scale, so a place where the two lines cross does not mean that value
    // equals cost.
    const Range valueRange = SpanOf(value);
    const Range costRange = SpanOf(cost);

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) + "\" height=\"" + N(kHeight) +
                      "\" viewBox=\"0 0 " + N(kWidth) + " " + N(kHeight) +
                      "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    svg += "<text x=\"" + N(kLeft) + "\" y=\"22\" font-size=\"16\" font-weight=\"bold\">" + engine::EscapeXml(title) + "</text>\n";
    svg += "<text x=\"" + N(kLeft) + "\" y=\"40\" font-size=\"11\"><tspan fill=\"" + kValueColour + "\">value: " +
           engine::EnumName(p.valueFormulaType) + "</tspan>  <tspan fill=\"" + kCostColour +
           "\">cost of reaching the level: " + engine::EnumName(p.costFormulaType) + "</tspan></text>\n";
    svg += Axes(plot, firstLevel, lastLevel, valueRange, costRange) + "\n";
    svg += plot.Marker(static_cast<float>(p.defaultLevel), "#555", "start", true) + "\n";
    svg += plot.Marker(static_cast<float>(p.defaultMaxLevel), "#c02f2f", "max", true) + "\n";
    if (p.doesRequiredLevel)
        svg += plot.Marker(static_cast<float>(p.LevelRequired), kMarkColour, "required", false) + "\n";
    // A special requirement asks at the level a stat stands on before its upgrade.
    for (int level = static_cast<int>(firstLevel); level <= static_cast<int>(lastLevel); ++level) {
        // Several requirements may match the same level; it still gets one marker.
        const bool special = std::any_of(p.specialLevels.begin(), p.specialLevels.end(),
                                         [level](const SpecialLevelRequirement& r) { return r.Matches(level); });
        if (special) svg += plot.Marker(static_cast<float>(level), kMarkColour, "extra", false) + "\n";
    }
    // Cost goes first so that the value curve stays visible where they overlap.
    svg += plot.Line(cost, costRange, kCostColour, "cost") + "\n";
    svg += plot.Line(value, valueRange, kValueColour, "value") + "\n";
    svg += "</svg>\n";
    return svg;
}
