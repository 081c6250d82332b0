/*
 * Builds the report's charts as SVG text by joining strings. Each chart function measures its
 * data, fixes margins and scale, opens the picture with SvgOpen and appends shapes in painting
 * order, later ones lying on top; without data SvgEmpty takes its place. Computed coordinates pass
 * through FormatNumber, which keeps NaN and locale commas out of the attributes, and labels and
 * titles pass through EscapeXml. Colors are inserted as given, so callers must supply plain
 * attribute values.
 */
#include "app/balance/SvgCharts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/XmlText.h"

namespace railguard {

namespace {

constexpr double kSvgWidth = 640.0;
constexpr const char* kSvgAxisColor = "#9aa0a6";
constexpr const char* kSvgBarColor = "#4a78c2";
constexpr const char* kSvgTextStyle = "font-family=\"sans-serif\" font-size=\"12\" fill=\"#333\"";

// Leaves the svg element open, so each caller has to append the closing tag. The viewBox matches
// the size, which makes one unit one pixel unless the page scales it.
std::string SvgOpen(double height, std::string_view title) {
    const std::string h = FormatNumber(height, 0);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + FormatNumber(kSvgWidth, 0) + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + FormatNumber(kSvgWidth, 0) + " " + h + "\" role=\"img\" aria-label=\"" +
           EscapeXml(title) + "\"><title>" + EscapeXml(title) + "</title>";
}

// `y` is the baseline of the text, not its top, hence offsets such as y + 16 in the callers.
// `anchor` tells which part of the text sits on `x`.
std::string SvgText(double x, double y, std::string_view text, std::string_view anchor = "start") {
    return "<text x=\"" + FormatNumber(x) + "\" y=\"" + FormatNumber(y) + "\" text-anchor=\"" + std::string(anchor) +
           "\" " + kSvgTextStyle + ">" + EscapeXml(text) + "</text>";
}

std::string SvgLine(double x1, double y1, double x2, double y2, std::string_view color, double width = 1.0,
                    std::string_view dash = "") {
    std::string line = "<line x1=\"" + FormatNumber(x1) + "\" y1=\"" + FormatNumber(y1) + "\" x2=\"" +
                       FormatNumber(x2) + "\" y2=\"" + FormatNumber(y2) + "\" stroke=\"" + std::string(color) +
                       "\" stroke-width=\"" + FormatNumber(width) + "\"";
    if (!dash.empty()) line += " stroke-dasharray=\"" + std::string(dash) + "\"";
    return line + "/>";
}

// The points (1, 2) and (3.5, 4) give "1,2 3.5,4".
std::string SvgPoints(const std::vector<std::pair<double, double>>& points) {
    std::string text;
    for (const auto& [x, y] : points) text += (text.empty() ? "" : " ") + FormatNumber(x) + "," + FormatNumber(y);
    return text;
}

// A round step for grid lines up to `top`.
double SvgNiceStep(double top) {
    // The logarithm below needs a value above 0, and the grid loops need a step above 0 to
    // advance.
    if (top <= 0.0) return 1.0;
    // For a top of 130, rough is 32.5 and power is 10; the first multiple not below rough is 50. A
    // step is at least a quarter of the top, so four steps or fewer reach it.
    const double rough = top / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (rough <= m * power) return m * power;
    }
    // By the arithmetic rough stays below 10 * power, so just a rounding error in the logarithm
    // could lead here.
    return 10.0 * power;
}

// Long names are cut so they stay inside the chart, never inside a UTF-8 sequence.
std::string SvgShortLabel(std::string_view label, std::size_t most) {
    // Lengths are in bytes, so accented names are cut after fewer letters. `most` must be at least
    // 1, or the subtraction below wraps around.
    if (label.size() <= most) return std::string(label);
    // One place is given up for the ellipsis. If the cut falls on a UTF-8 continuation byte, it
    // moves back to the start of that character, which is then dropped whole.
    std::size_t cut = most - 1;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
    return std::string(label.substr(0, cut)) + "\u2026";
}

std::string SvgEmpty(std::string_view title) { return SvgOpen(40, title) + SvgText(8, 24, "no data") + "</svg>"; }

}  // namespace

std::string FormatNumber(double value, int decimals) {
    // NaN and infinity have no valid form in an SVG coordinate.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fixed notation of a huge value such as 1e100 does not fit the buffer and comes out as "0".
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // Zeros are stripped only behind a decimal point: 12.50 becomes "12.5" and 3.0 becomes "3",
    // but 100 must not become "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.01 rounds to "-0.0" and is stripped to "-0".
    return text == "-0" ? "0" : text;
}

// Rounds to whole percents, so 0.844 gives "84%" and a share of 0.004 shows as "0%".
std::string FormatShare(double share) { return FormatNumber(share * 100.0, 0) + "%"; }

std::string SvgBarRows(const std::vector<ChartBar>& bars, std::string_view title, double maxValue) {
    if (bars.empty()) return SvgEmpty(title);
    constexpr double row = 24.0, left = 180.0, right = 170.0, top = 8.0;
    double most = maxValue;
    // `maxValue` is a least scale, not a cap: a larger bar stretches it, so no bar outgrows its
    // span.
    for (const ChartBar& b : bars) most = std::max(most, b.value);
    // With nothing above 0 the scale becomes 1, which avoids a division by zero.
    if (most <= 0.0) most = 1.0;
    const double height = top * 2 + row * double(bars.size());
    std::string svg = SvgOpen(height, title);
    // 640 - 180 - 170 leaves 290 for the bars; a value of 5 on a scale of 20 is 72.5 wide. The
    // right margin holds the text behind the longest bar.
    const double span = kSvgWidth - left - right;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double y = top + row * double(i);
        // Negative values get no length, as SVG does not allow a negative width; the text beside
        // the bar is still written.
        const double w = std::max(0.0, bars[i].value) / most * span;
        // The name may be shortened here, but the tooltip of the bar carries it in full.
        svg += SvgText(left - 8, y + 16, SvgShortLabel(bars[i].label, 26), "end");
        svg += "<rect x=\"" + FormatNumber(left) + "\" y=\"" + FormatNumber(y + 4) + "\" width=\"" + FormatNumber(w) +
               "\" height=\"" + FormatNumber(row - 8) + "\" rx=\"2\" fill=\"" + kSvgBarColor + "\"><title>" +
               EscapeXml(bars[i].label + ": " + bars[i].text) + "</title></rect>";
        svg += SvgText(left + w + 6, y + 16, bars[i].text);
    }
    svg += SvgLine(left, top, left, height - top, kSvgAxisColor);
    return svg + "</svg>";
}

std::string SvgColumns(const std::vector<ChartBar>& columns, std::string_view title, std::string_view axis) {
    if (columns.empty()) return SvgEmpty(title);
    constexpr double height = 240.0, left = 48.0, right = 16.0, top = 20.0, bottom = 56.0;
    double most = 0.0;
    for (const ChartBar& c : columns) most = std::max(most, c.value);
    if (most <= 0.0) most = 1.0;
    // The plot is 576 wide, so 8 columns get slots of 72, each with a gap of 2 on both sides.
    const double plotH = height - top - bottom, slot = (kSvgWidth - left - right) / double(columns.size());
    std::string svg = SvgOpen(height, title);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double h = std::max(0.0, columns[i].value) / most * plotH;
        const double x = left + slot * double(i);
        // SVG counts y downward, so subtracting h from the base puts the foot of each column on
        // the axis. The least width of 1 matters once slots are narrower than 5, from 116 columns
        // on.
        svg += "<rect x=\"" + FormatNumber(x + 2) + "\" y=\"" + FormatNumber(top + plotH - h) + "\" width=\"" +
               FormatNumber(std::max(1.0, slot - 4)) + "\" height=\"" + FormatNumber(h) + "\" fill=\"" + kSvgBarColor +
               "\"><title>" + EscapeXml(columns[i].label + ": " + columns[i].text) + "</title></rect>";
        svg += SvgText(x + slot / 2, top + plotH - h - 4, columns[i].text, "middle");
        svg += SvgText(x + slot / 2, top + plotH + 16, columns[i].label, "middle");
    }
    svg += SvgLine(left, top + plotH, kSvgWidth - right, top + plotH, kSvgAxisColor);
    svg += SvgText(kSvgWidth / 2, height - 10, axis, "middle");
    return svg + "</svg>";
}

std::string SvgBands(const std::vector<std::string>& labels, const std::vector<BandSeries>& series,
                     std::string_view title) {
    if (labels.empty()) return SvgEmpty(title);
    constexpr double height = 280.0, left = 72.0, right = 32.0, top = 28.0, bottom = 40.0;
    const double plotH = height - top - bottom, plotW = kSvgWidth - left - right;
    // n labels span n - 1 gaps: 5 labels over 536 stand 134 apart. A single label has no gap to
    // divide by and goes to the middle.
    const double step = labels.size() > 1 ? plotW / double(labels.size() - 1) : 0.0;
    const auto x = [&](std::size_t i) { return labels.size() > 1 ? left + step * double(i) : left + plotW / 2; };
    // A share of 1 lies at y 28 and 0 at y 240; values outside 0..1 are held at those edges.
    const auto y = [&](double share) { return top + plotH * (1.0 - std::clamp(share, 0.0, 1.0)); };
    std::string svg = SvgOpen(height, title);
    for (int pct = 0; pct <= 100; pct += 25) {
        svg += SvgLine(left - 16, y(pct / 100.0), kSvgWidth - right + 16, y(pct / 100.0), "#e3e5e8");
        svg += SvgText(left - 22, y(pct / 100.0) + 4, std::to_string(pct) + "%", "end");
    }
    for (std::size_t i = 0; i < labels.size(); ++i) svg += SvgText(x(i), height - bottom + 18, labels[i], "middle");
    double legend = left;
    for (const BandSeries& s : series) {
        std::vector<std::pair<double, double>> upper, lower, mean;
        // Stops at the shorter of the two lists, so surplus points are ignored and a short series
        // ends early.
        for (std::size_t i = 0; i < s.points.size() && i < labels.size(); ++i) {
            upper.emplace_back(x(i), y(s.points[i].max));
            lower.emplace_back(x(i), y(s.points[i].min));
            mean.emplace_back(x(i), y(s.points[i].mean));
        }
        // The outline runs along the maxima to the right and back along the minima; without the
        // reversal it would cross itself.
        std::reverse(lower.begin(), lower.end());
        std::vector<std::pair<double, double>> band = upper;
        band.insert(band.end(), lower.begin(), lower.end());
        // The band goes down first so the mean line and its dots stay on top, and its low opacity
        // lets overlapping series show through.
        svg += "<polygon points=\"" + SvgPoints(band) + "\" fill=\"" + s.color +
               "\" fill-opacity=\"0.18\" stroke=\"none\"/>";
        svg += "<polyline points=\"" + SvgPoints(mean) + "\" fill=\"none\" stroke=\"" + s.color +
               "\" stroke-width=\"2\"/>";
        for (std::size_t i = 0; i < mean.size(); ++i) {
            svg += "<circle cx=\"" + FormatNumber(mean[i].first) + "\" cy=\"" + FormatNumber(mean[i].second) +
                   "\" r=\"3\" fill=\"" + s.color + "\"><title>" +
                   EscapeXml(s.name + ", " + labels[i] + ": mean " + FormatShare(s.points[i].mean) + ", " +
                             FormatShare(s.points[i].min) + " to " + FormatShare(s.points[i].max)) +
                   "</title></circle>";
        }
        svg += "<rect x=\"" + FormatNumber(legend) + "\" y=\"8\" width=\"12\" height=\"12\" fill=\"" + s.color + "\"/>";
        svg += SvgText(legend + 16, 18, s.name + " (line: mean, band: min to max)");
        // Entries start at 72 and 362; a third would start at 652, beyond the width of 640.
        legend += 290;
    }
    return svg + "</svg>";
}

std::string SvgLines(const std::vector<LineSeries>& series, std::string_view title, std::string_view xAxis) {
    // Starting from 0 keeps the origin on both axes; negative values do not extend them.
    double xMax = 0.0, yMax = 0.0;
    bool any = false;
    for (const LineSeries& s : series) {
        for (const auto& [px, py] : s.points) {
            xMax = std::max(xMax, px);
            yMax = std::max(yMax, py);
            any = true;
        }
    }
    if (!any) return SvgEmpty(title);
    constexpr double height = 200.0, left = 56.0, right = 16.0, top = 24.0, bottom = 36.0;
    const double plotH = height - top - bottom, plotW = kSvgWidth - left - right;
    const double yStep = SvgNiceStep(yMax), xStep = SvgNiceStep(xMax);
    // yTop is rounded up to a full step, 130 to 150 with a step of 50, and is at least one step so
    // flat zero data does not divide by zero. xEnd is not rounded, so from 1 up the largest x ends
    // at the right edge.
    const double yTop = std::max(yStep, std::ceil(yMax / yStep) * yStep), xEnd = std::max(xMax, 1.0);
    const auto x = [&](double v) { return left + plotW * v / xEnd; };
    const auto y = [&](double v) { return top + plotH * (1.0 - v / yTop); };
    std::string svg = SvgOpen(height, title);
    // The small allowance keeps the top grid line when repeated adding drifts slightly above yTop.
    for (double v = 0.0; v <= yTop + 1e-9; v += yStep) {
        svg += SvgLine(left, y(v), kSvgWidth - right, y(v), "#e3e5e8");
        svg += SvgText(left - 6, y(v) + 4, FormatNumber(v), "end");
    }
    for (double v = 0.0; v <= xEnd + 1e-9; v += xStep)
        svg += SvgText(x(v), height - bottom + 16, FormatNumber(v), "middle");
    svg += SvgText(kSvgWidth - right, height - 4, xAxis, "end");
    double legend = left;
    for (const LineSeries& s : series) {
        std::vector<std::pair<double, double>> points;
        // Points are joined in the order given, without sorting by x.
        for (const auto& [px, py] : s.points) points.emplace_back(x(px), y(py));
        svg += "<polyline points=\"" + SvgPoints(points) + "\" fill=\"none\" stroke=\"" + s.color +
               "\" stroke-width=\"2\"><title>" + EscapeXml(s.name) + "</title></polyline>";
        svg += "<rect x=\"" + FormatNumber(legend) + "\" y=\"6\" width=\"12\" height=\"12\" fill=\"" + s.color + "\"/>";
        svg += SvgText(legend + 16, 16, s.name);
        legend += 140;
    }
    svg += SvgLine(left, top + plotH, kSvgWidth - right, top + plotH, kSvgAxisColor);
    return svg + "</svg>";
}

}  // namespace railguard
