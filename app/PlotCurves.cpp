/*
 * Draws the upgrade data of the content as charts and saves them with a page that shows them
 * together. PlotCurves starts an engine on the content folder and loads the player, train and
 * weapon assets. Add turns each of their upgrade properties into a finished chart in one list held
 * in memory. Files are written from that list only once the content has proved good, first the
 * charts, then the page.
 */
#include "app/PlotCurves.h"

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Runner.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/TrainData.h"
#include "game/economy/UpgradeCurveChart.h"

namespace railguard {

namespace {

struct Chart {
    std::string group;  // "PlayerData", "TrainData", a weapon's name
    std::string file;
    std::string title;
    std::string svg;
};

// A template, because the three kinds of asset keep their properties in containers that need only
// look alike. The file name is built from the group and the stat's enum name, so group G with stat
// S gives G-S.svg; a title set in the content changes the caption but not the file name.
template <class Container>
void Add(const Container& container, const std::string& group, std::vector<Chart>& charts) {
    for (const auto& entry : container.properties) {
        const std::string stat = engine::EnumName(entry.type);
        const std::string title = group + ": " + (entry.property.Title.empty() ? stat : entry.property.Title);
        charts.push_back({group, group + "-" + stat + ".svg", title, UpgradeCurveChart::Svg(entry.property, title)});
    }
}

std::string Index(const std::vector<Chart>& charts) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Upgrade curves</title>\n"
        "<style>body{font-family:sans-serif;margin:24px}figure{display:inline-block;margin:8px}"
        "img{border:1px solid #ccc}</style>\n</head>\n<body>\n<h1>Upgrade curves</h1>\n"
        "<p>Blue: the stat's value at each level. Orange: the cost of the upgrade that reaches the level. "
        "Dashed lines: the starting and the maximum level; purple: levels that ask for more.</p>\n";
    // A heading is added when the group differs from the chart before, so the charts of one group
    // must stand next to each other in the list.
    std::string group;
    for (const Chart& chart : charts) {
        if (chart.group != group) {
            group = chart.group;
            html += "<h2>" + group + "</h2>\n";
        }
        html += "<figure><img src=\"" + chart.file + "\" alt=\"" + chart.title + "\" width=\"720\" height=\"420\">"
                "</figure>\n";
    }
    return html + "</body>\n</html>\n";
}

bool Write(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing pushes out the buffered text, so a disk error that shows up only then is still seen
    // by the test below.
    file.close();
    if (file) return true;
    err << "railguard: cannot write '" << path.string() << "'\n";
    return false;
}

}  // namespace

int PlotCurves(const std::filesystem::path& contentRoot, const std::filesystem::path& folder, std::ostream& out,
               std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        err << "railguard: cannot use '" << folder.string() << "' for the charts: "
            << (ec ? ec.message() : "not a folder") << "\n";
        return kExitFailure;
    }
    engine::EngineOptions options;
    options.assetsRoot = contentRoot;
    engine::Engine engine(std::move(options));
    engine::Content& content = *engine.Find<engine::Content>();

    std::vector<Chart> charts;
    for (const PlayerData* data : content.LoadAll<PlayerData>()) Add(*data, data->name(), charts);
    for (const TrainData* data : content.LoadAll<TrainData>()) Add(*data, data->name(), charts);
    for (const Weapon* weapon : content.LoadAll<Weapon>())
        Add(weapon->weaponData.weaponUpgradeData, weapon->name(), charts);
    // Tested after all three loads, so problems from each kind are logged before the stop.
    if (!content.ok()) {
        err << "railguard: the content in " << contentRoot.string() << " has problems; see the lines above\n";
        return kExitContent;
    }
    for (const Chart& chart : charts) {
        if (!Write(folder / chart.file, chart.svg, err)) return kExitFailure;
    }
    // Written last, so the page never links to a chart whose writing failed.
    if (!Write(folder / "index.html", Index(charts), err)) return kExitFailure;
    out << "railguard: " << charts.size() << " charts and index.html written to " << folder.string() << "\n";
    return kExitOk;
}

}  // namespace railguard
