#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/XmlText.h"

namespace railguard {

using engine::EscapeXml;

// Small inline SVG charts for the balance report, in one look: white ground,
// grey axes, the numbers written on the bars.

struct ChartBar {
    std::string label;
    double value = 0.0;
    std::string text;  // written at the bar's end, e.g. "12 (40%)"
};

// One row per bar, longest to the right; `maxValue` 0 takes the largest bar.
std::string SvgBarRows(const std::vector<ChartBar>& bars, std::string_view title, double maxValue = 0.0);

// Columns side by side with their labels below, as in a histogram.
std::string SvgColumns(const std::vector<ChartBar>& columns, std::string_view title, std::string_view axis);

struct BandPoint {
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
};

struct BandSeries {
    std::string name;
    std::string color;
    std::vector<BandPoint> points;  // one per label
};

// Shares 0..1 against labelled steps: the mean as a line, min to max as a band.
std::string SvgBands(const std::vector<std::string>& labels, const std::vector<BandSeries>& series,
                     std::string_view title);

struct LineSeries {
    std::string name;
    std::string color;
    std::vector<std::pair<double, double>> points;  // x, y
};

// Lines against a number axis; each chart scales to its own largest value.
std::string SvgLines(const std::vector<LineSeries>& series, std::string_view title, std::string_view xAxis);


// A number with at most `decimals` decimals and no trailing zeros, whatever the locale.
std::string FormatNumber(double value, int decimals = 1);

// "84%"
std::string FormatShare(double share);

}  // namespace railguard
