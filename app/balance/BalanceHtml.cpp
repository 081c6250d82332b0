/*
 * Turns finished balance figures into one HTML string, built by appending from the doctype down to
 * the closing tag. The figures arrive computed and sorted, so nothing here reorders them; the page
 * formats numbers, works out a few shares and picks labels. Small helpers each return a fragment,
 * the chart functions supply the SVG, and text from the figures passes through EscapeXml on its
 * way into cells, cards and captions. The class names in the fragments must match the selectors of
 * the inline style.
 */
#include "app/balance/BalanceHtml.h"

#include "app/balance/ProgressBar.h"
#include "app/balance/SvgCharts.h"

namespace railguard {

namespace {

// The td.won, td.lost and td.unfinished rules are keyed by the outcome strings of the runs, so a
// renamed outcome loses its colour until its rule here is renamed too.
constexpr const char* kBalanceStyle =
    "body{font-family:system-ui,sans-serif;color:#222;margin:24px auto;max-width:980px;padding:0 16px}"
    "h1{font-size:22px;margin-bottom:4px}h2{font-size:17px;margin:28px 0 8px;border-bottom:1px solid #ddd;"
    "padding-bottom:4px}.sub{color:#666;margin-top:0}"
    ".cards{display:flex;flex-wrap:wrap;gap:12px}.card{border:1px solid #ddd;border-radius:6px;padding:10px 14px;"
    "min-width:120px}.card b{display:block;font-size:22px}.card span{color:#666;font-size:13px}"
    "table{border-collapse:collapse;font-size:13px;margin:8px 0}th,td{padding:3px 10px;text-align:right;"
    "border-bottom:1px solid #eee}th:first-child,td:first-child{text-align:left}th{background:#f5f6f7}"
    "td.won{color:#2a7a3b}td.lost{color:#b3261e}td.unfinished{color:#8a6d00}"
    "svg{display:block;margin:4px 0}figure{margin:12px 0}figcaption{font-size:13px;color:#555}"
    ".failed{color:#b3261e}";

// An empty cls leaves the attribute out. The text is escaped here, so callers pass it raw;
// escaping it beforehand would show the entities on the page.
std::string HtmlCell(const std::string& text, const std::string& cls = "") {
    return (cls.empty() ? "<td>" : "<td class=\"" + cls + "\">") + EscapeXml(text) + "</td>";
}

std::string HtmlCard(const std::string& value, const std::string& what) {
    return "<div class=\"card\"><b>" + EscapeXml(value) + "</b><span>" + EscapeXml(what) + "</span></div>";
}

// A total of zero gives a share of 0 instead of a division by zero, so a report without runs still
// gets its cards. For 3 of 12 the share handed to FormatShare is 0.25.
std::string HtmlCountShare(std::uint64_t count, std::uint64_t of) {
    return std::to_string(count) + " (" + FormatShare(of ? double(count) / double(of) : 0.0) + ")";
}

// `first` heads the label column, which lets one table serve both room positions and room names.
// Each row must keep the six cells of the header in their order: label, runs, won, train, player,
// kills.
std::string HtmlRoomTable(const std::vector<RoomSummary>& rooms, const std::string& first) {
    std::string html = "<table><tr><th>" + first +
                       "</th><th>runs</th><th>won</th><th>train health (mean · min–max)</th>"
                       "<th>player health (mean · min–max)</th><th>kills (mean)</th></tr>";
    const auto spread = [](const Spread& s) {
        return FormatShare(s.mean) + " · " + FormatShare(s.min) + "–" + FormatShare(s.max);
    };
    for (const RoomSummary& r : rooms) {
        html += "<tr>" + HtmlCell(r.label) + HtmlCell(std::to_string(r.runs)) + HtmlCell(std::to_string(r.won)) +
                HtmlCell(spread(r.trainHealth)) + HtmlCell(spread(r.playerHealth)) + HtmlCell(FormatNumber(r.kills)) +
                "</tr>";
    }
    return html + "</table>";
}

// The bar's length is the share of runs, not the times taken, so a name that turns up three times
// in one run adds to it once. The total joins the text only where it differs: 4 runs and 6 times
// give a text that starts with "4 runs (" and ends with "6 times".
std::vector<ChartBar> ShareBars(const std::vector<NamedCount>& counts) {
    std::vector<ChartBar> bars;
    for (const NamedCount& c : counts) {
        std::string text = std::to_string(c.runs) + (c.runs == 1 ? " run (" : " runs (") + FormatShare(c.share) + ")";
        if (c.count != c.runs) text += " \u00b7 " + std::to_string(c.count) + " times";
        bars.push_back({c.name, c.share, text});
    }
    return bars;
}

// The svg goes in as it is because it is markup already; only the caption is text to escape.
std::string HtmlFigure(const std::string& caption, const std::string& svg) {
    return "<figure><figcaption>" + EscapeXml(caption) + "</figcaption>" + svg + "</figure>\n";
}

// Each resource gets a chart of its own from the same means, picked through a pointer to member,
// so one more field of TimelineMean needs just one more row in the array. An empty timeline still
// gives four figures, their series without points.
std::string TimelineCharts(const std::vector<TimelineMean>& timeline) {
    struct Resource {
        const char* name;
        const char* color;
        double TimelineMean::*value;
    };
    const Resource resources[] = {{"Coins", "#c28a00", &TimelineMean::coins},
                                  {"Gems", "#2b8a9e", &TimelineMean::gems},
                                  {"XP", "#7a4fc2", &TimelineMean::xp},
                                  {"level", "#3c8d40", &TimelineMean::level}};
    std::string html;
    for (const Resource& r : resources) {
        LineSeries series{std::string("mean ") + r.name, r.color, {}};
        for (const TimelineMean& m : timeline) series.points.emplace_back(m.t, m.*(r.value));
        const std::string title = std::string("Mean ") + r.name + " over the run";
        html += HtmlFigure(title, SvgLines({series}, title, "game seconds"));
    }
    return html;
}

}  // namespace

std::string BalanceHtml(const BalanceFigures& f) {
    const std::string title = "Balance: level " + std::to_string(f.level) + ", " + f.bot + " bot";
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       EscapeXml(title) + "</title>\n<style>" + kBalanceStyle + "</style>\n</head>\n<body>\n";
    html += "<h1>" + EscapeXml(title) + "</h1>\n<p class=\"sub\">" + std::to_string(f.runs) + " runs";
    // These are the lowest and highest seed because SummarizeRuns fills the list in seed order;
    // seeds of failed runs are not in it. With no reports the list is empty and has no front to
    // read, hence the check.
    if (!f.seeds.empty()) {
        html += ", seeds " + std::to_string(f.seeds.front()) + "–" + std::to_string(f.seeds.back());
    }
    if (!f.failed.empty()) html += " · <span class=\"failed\">" + std::to_string(f.failed.size()) + " failed</span>";
    html += "</p>\n";

    html += "<div class=\"cards\">" + HtmlCard(FormatShare(f.winRate), "win rate (" + std::to_string(f.won) + " won)") +
            HtmlCard(HtmlCountShare(f.lostByTrain, f.runs), "lost by the train") +
            HtmlCard(HtmlCountShare(f.lostByPlayer, f.runs), "lost by the player") +
            HtmlCard(HtmlCountShare(f.unfinished, f.runs), "unfinished") +
            HtmlCard(ProgressBar::Clock(f.medianLength), "median length") + "</div>\n";

    html += "<h2>Run length</h2>\n<p>mean " + ProgressBar::Clock(f.length.mean) + " · median " +
            ProgressBar::Clock(f.medianLength) + " · min " + ProgressBar::Clock(f.length.min) + " · max " +
            ProgressBar::Clock(f.length.max) + " (game time)</p>\n";
    std::vector<ChartBar> columns;
    // Many narrow columns are labelled with where they start only.
    const bool narrow = f.lengthHistogram.size() > 6;
    // Lengths that differ get ceil(sqrt(runs)) bins, at most 12, so the short labels set in from
    // 37 runs on, which give 7 bins.
    for (const HistogramBin& b : f.lengthHistogram) {
        columns.push_back({ProgressBar::Clock(b.from) + (narrow ? "" : "–" + ProgressBar::Clock(b.to)), double(b.count),
                           std::to_string(b.count)});
    }
    html += HtmlFigure("Runs by length", SvgColumns(columns, "Runs by length", "run length (game minutes:seconds)"));

    html += "<h2>Health when leaving each room</h2>\n";
    std::vector<std::string> labels;
    BandSeries train{"train", "#4a78c2", {}}, player{"player", "#d0622f", {}};
    std::vector<ChartBar> kills;
    for (const RoomSummary& r : f.byPosition) {
        // Keeps just the ordinal, so "1st room" becomes "1st"; a label without a space stays
        // whole. Labels and both series grow in the same pass, so the same index means the same
        // room in each.
        labels.push_back(r.label.substr(0, r.label.find(' ')));
        train.points.push_back({r.trainHealth.mean, r.trainHealth.min, r.trainHealth.max});
        player.points.push_back({r.playerHealth.mean, r.playerHealth.min, r.playerHealth.max});
        kills.push_back({r.label, r.kills, FormatNumber(r.kills)});
    }
    html += HtmlFigure("Health when leaving the room, by room played",
                       SvgBands(labels, {train, player}, "Health when leaving the room, by room played"));
    html += HtmlRoomTable(f.byPosition, "room played") + "\n";
    html += HtmlFigure("Mean kills per room played", SvgBarRows(kills, "Mean kills per room played"));
    html += "<h3>By room name</h3>\n" + HtmlRoomTable(f.byRoom, "room") + "\n";

    html += "<h2>Where runs are lost</h2>\n";
    std::vector<ChartBar> losses;
    // The bar shows the number of losses, while its text relates them to all reported runs, not to
    // the lost ones: 2 losses in 10 runs make a share of 0.2.
    for (const NamedCount& c : f.lostIn) losses.push_back({c.name, double(c.count), HtmlCountShare(c.count, f.runs)});
    html += HtmlFigure("Runs lost, by room (share of all runs)", SvgBarRows(losses, "Runs lost, by room"));

    html += "<h2>Resources and experience</h2>\n<p>Means of the runs still going at each moment.</p>\n";
    html += TimelineCharts(f.timeline);

    html += "<h2>Perks taken</h2>\n" +
            HtmlFigure("Runs that took each perk", SvgBarRows(ShareBars(f.perks), "Perks: share of runs", 1.0));
    html += "<h2>Weapons used</h2>\n" + HtmlFigure("Runs that equipped each weapon",
                                                   SvgBarRows(ShareBars(f.weapons), "Weapons: share of runs", 1.0));

    html +=
        "<h2>Every run</h2>\n<table><tr><th>seed</th><th>outcome</th><th>length</th><th>rooms</th>"
        "<th>lost in</th></tr>";
    for (const RunRow& r : f.table) {
        // The outcome is passed twice, as the text of the cell and as the class that colours it.
        html += "<tr>" + HtmlCell(std::to_string(r.seed)) + HtmlCell(r.outcome, r.outcome) +
                HtmlCell(ProgressBar::Clock(r.seconds)) + HtmlCell(std::to_string(r.rooms)) + HtmlCell(r.lostIn) +
                "</tr>";
    }
    // Failed runs follow the reported ones and are not sorted in among them. The problem spans the
    // length, rooms and lost-in columns, so the row still fills five, and the class "lost" borrows
    // the red of lost runs.
    for (const FailedRun& r : f.failed) {
        html += "<tr>" + HtmlCell(std::to_string(r.seed)) + HtmlCell("failed", "lost") + "<td colspan=\"3\">" +
                EscapeXml(r.problem) + "</td></tr>";
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace railguard
