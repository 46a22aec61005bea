/*
 * Draws a finished BalanceReport as one SVG string, without computing any statistics of its own
 * beyond axis ranges and shares. The page is a grid of two columns and four rows: curves over
 * battle time in the first two rows, bars per wave in the third, single battles and weapons in the
 * last. Each panel maps data values to page coordinates and returns its markup as text, which
 * svg() joins in painting order, so what is appended later lies on top. The time panels share one
 * x axis range, which keeps them comparable.
 */
#include "app/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/BalanceReport.h"

namespace {

constexpr std::size_t kShownWeaponBars = 12;
// The sizes are page units and depend on each other. The right column ends at 620 + 420 = 1040,
// inside the page width of 1100, and a row pitch of 320 leaves 90 under each panel of 230 for its
// axis labels and the next title.
constexpr double kPanelWidth = 420, kPanelHeight = 230;
constexpr double kLeftColumn = 80, kRightColumn = 620;
constexpr double kFirstRow = 90, kRowPitch = 320;

// snprintf cuts a result that does not fit the buffer instead of writing past it.
std::string fixed(double v, int decimals = 1) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// An axis label: whole numbers without a fraction, 2.5 with one.
std::string tick(double v) {
    // The small tolerance lets a value such as 2.9999999999, left by the division into ticks,
    // print as "3".
    return fixed(v, std::fabs(v - std::round(v)) < 1e-9 ? 0 : 1);
}

// Text from the data (weapon ids) inside the SVG.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// With no battles the share is 0.0% rather than a division by zero.
std::string percent(int part, int whole) {
    return fixed(whole > 0 ? 100.0 * part / whole : 0.0) + "%";
}

// The top of an axis of four even ticks: four times a round step (1, 2, 2.5 or 5 times a power
// of ten) that reaches at least `value`.
double roundAxis(double value) {
    // The lower bound keeps the logarithm defined for 0. For a value of 37 the raw step is 9.25
    // and the power 1; 1, 2, 2.5 and 5 are too small, so the step is 10 and the axis ends at 40.
    // For 60 the raw step is 15, the power 10, and the step 20 gives an axis of 80.
    double raw = std::max(value, 1e-9) / 4.0;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw - 1e-9) return 4.0 * m * power;
    // The same top as the multiplier 10 gives, for a raw step that rounding kept out of the loop's
    // reach.
    return 40.0 * power;
}

// The words go into the markup as they are, so text that comes from the data has to pass through
// escaped() first.
std::string text(double x, double y, const std::string& what, const char* cls = "tick",
                 const char* anchor = "start") {
    return "<text x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" class=\"" + cls +
           "\" text-anchor=\"" + anchor + "\">" + what + "</text>\n";
}

std::string rect(double x, double y, double w, double h, const char* fill) {
    return "<rect x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(w) +
           "\" height=\"" + fixed(h) + "\" fill=\"" + fill + "\"/>\n";
}

// The extra attributes follow the last quote directly and must begin with a space.
std::string segment(double x1, double y1, double x2, double y2, const char* colour, double width,
                    const char* extra = "") {
    return "<line x1=\"" + fixed(x1) + "\" y1=\"" + fixed(y1) + "\" x2=\"" + fixed(x2) +
           "\" y2=\"" + fixed(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + fixed(width) +
           "\"" + extra + "/>\n";
}

// A panel of the page: a frame with a title and a y axis of four steps; the x axis is battle
// seconds unless the panel labels its own columns.
struct Panel {
    double x, y, w, h;
    std::string title;
    double xMax, yMax;
    std::string yUnit;

    // An axis of length 0 puts every value on the left edge instead of dividing by zero. Values
    // beyond xMax are not held back here, which is why eachBattle cuts the end of a battle itself.
    double px(double v) const { return x + w * (xMax > 0 ? v / xMax : 0); }
    // SVG's y grows downwards, so the height of the value is taken off the bottom edge. In a panel
    // at y 90 with height 230 and an axis to 100, the value 50 lands at 90 + 230 - 115 = 205. A
    // value above yMax stays on the top edge.
    double py(double v) const { return y + h - h * (yMax > 0 ? std::min(v, yMax) / yMax : 0); }

    std::string frame(bool secondsAxis = true) const {
        std::string out = text(x, y - 10, title, "title");
        out += "<rect x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(w) +
               "\" height=\"" + fixed(h) + "\" class=\"frame\"/>\n";
        for (int i = 0; i <= 4; ++i) {
            // Step 0 is the top grid line, so the labels count down from yMax while the lines go
            // down the page.
            double gy = y + h * i / 4.0;
            out += "<line x1=\"" + fixed(x) + "\" y1=\"" + fixed(gy) + "\" x2=\"" + fixed(x + w) +
                   "\" y2=\"" + fixed(gy) + "\" class=\"grid\"/>\n";
            out += text(x - 6, gy + 4, tick(yMax * (4 - i) / 4.0) + yUnit, "tick", "end");
        }
        if (secondsAxis)
            for (int i = 0; i <= 4; ++i)
                out += text(x + w * i / 4.0, y + h + 16, tick(xMax * i / 4.0) + " s", "tick",
                            "middle");
        return out;
    }

    std::string line(const std::vector<std::pair<double, double>>& points, const char* colour,
                     const char* extra = "") const {
        if (points.empty()) return {};
        std::string d;
        // The first point moves the pen (M) and the later ones draw to it (L), so a single point
        // leaves no visible curve.
        for (std::size_t i = 0; i < points.size(); ++i)
            d += (i ? " L" : "M") + fixed(px(points[i].first)) + " " + fixed(py(points[i].second));
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2.5\"" + extra + "/>\n";
    }

    // One bar per wave, labelled with the wave's number under it and its value over it.
    std::string waveBars(const std::vector<std::pair<int, double>>& bars, const char* colour,
                         int decimals) const {
        std::string out;
        if (bars.empty()) return out;
        // The columns share the panel's width evenly, so the bars follow their position in the
        // list and not the wave number. Each bar fills the middle 70% of its column, with 15% free
        // on either side.
        double column = w / static_cast<double>(bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            double left = x + column * static_cast<double>(i);
            double top = py(bars[i].second);
            out += rect(left + column * 0.15, top, column * 0.7, y + h - top, colour);
            out += text(left + column * 0.5, y + h + 16, std::to_string(bars[i].first), "tick",
                        "middle");
            // Thousands as "12.7k", so that fifteen labels fit side by side.
            double v = bars[i].second;
            std::string label = v >= 10000 ? fixed(v / 1000, 1) + "k" : fixed(v, decimals);
            // A wave with the value 0 keeps its number under the axis but gets no label over the
            // bar.
            if (v > 0) out += text(left + column * 0.5, top - 4, label, "small", "middle");
        }
        out += text(x + w / 2, y + h + 32, "wave", "tick", "middle");
        return out;
    }
};

// Rows count from 0 at the top: row 2 starts at 90 + 2 * 320 = 730.
Panel at(int row, bool right, std::string title, double xMax, double yMax, std::string unit = "") {
    return Panel{right ? kRightColumn : kLeftColumn,
                 kFirstRow + kRowPitch * row,
                 kPanelWidth,
                 kPanelHeight,
                 std::move(title),
                 xMax,
                 yMax,
                 std::move(unit)};
}

std::string weaponBars(const BalanceReport& report) {
    const double by = kFirstRow + kRowPitch * 3, bh = kPanelHeight;
    // The first 60 units of the panel hold the weapon names, which end just left of the bars. Of
    // the remaining 360, 75 are kept for the percentage after the bar, so a weapon owned in every
    // battle gets a bar of 285.
    const double bx = kRightColumn + 60, bw = kPanelWidth - 60;
    std::string out = text(kRightColumn, by - 10, "Weapons owned at the end", "title");
    out += "<rect x=\"" + fixed(kRightColumn) + "\" y=\"" + fixed(by) + "\" width=\"" +
           fixed(kPanelWidth) + "\" height=\"" + fixed(bh) + "\" class=\"frame\"/>\n";
    std::vector<std::pair<std::string, int>> owned = report.weaponsOwned();
    int total = report.total();
    // The twelve most owned fit the panel; the rest are named as a count under it.
    std::size_t shownBars = std::min<std::size_t>(owned.size(), kShownWeaponBars);
    double row = shownBars > 0 ? bh / static_cast<double>(shownBars) : bh;
    for (std::size_t i = 0; i < shownBars; ++i) {
        double share = total > 0 ? double(owned[i].second) / total : 0;
        double y = by + row * static_cast<double>(i) + row * 0.15;
        out += text(bx - 8, y + row * 0.5, escaped(owned[i].first), "tick", "end");
        out += rect(bx, y, (bw - 75) * share, row * 0.7, "#e08a1e");
        out += text(bx + (bw - 75) * share + 6, y + row * 0.5, percent(owned[i].second, total));
    }
    if (owned.size() > shownBars)
        out += text(kRightColumn, by + bh + 16,
                    "and " + std::to_string(owned.size() - shownBars) +
                        " more weapons, each owned less often (the table lists them all)");
    return out;
}

// Each battle on a line: grey while it went, red from the boss's arrival, a blue mark at its
// first super weapon, a dot where it ended (green won, black lost, grey timeout).
std::string eachBattle(const BalanceReport& report, double xMax) {
    const auto& runs = report.runs();
    // The panel serves for its place and its x scale. The frame is drawn by hand because frame()
    // would add a y axis, which has no meaning for rows of battles.
    Panel p = at(3, false, "Each battle (seed order)", xMax, 1);
    std::string out = text(p.x, p.y - 10, p.title, "title");
    out += "<rect x=\"" + fixed(p.x) + "\" y=\"" + fixed(p.y) + "\" width=\"" + fixed(p.w) +
           "\" height=\"" + fixed(p.h) + "\" class=\"frame\"/>\n";
    for (int i = 0; i <= 4; ++i)
        out += text(p.x + p.w * i / 4.0, p.y + p.h + 16, tick(xMax * i / 4.0) + " s", "tick",
                    "middle");
    if (runs.empty()) return out;
    double row = p.h / static_cast<double>(runs.size());
    // The bars shrink with the number of battles but stay visible: 10 battles give rows of 23 and
    // the upper limit of 8, 100 battles give rows of 2.3 and a thickness of about 1.
    double thick = std::clamp(row * 0.45, 1.0, 8.0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const AutoplayResult& r = runs[i];
        double y = p.y + row * (static_cast<double>(i) + 0.5);
        // A battle can outlast the axis, since the timeline moves in steps of 10 s. With a last
        // moment at 400 the axis ends at 400, and a battle of 405 s is drawn to the panel's edge.
        double end = std::min<double>(r.seconds, xMax);
        out += segment(p.px(0), y, p.px(end), y, "#9e9e9e", thick);
        // Painted over the grey line, so red replaces its last part. A moment of -1 means it never
        // happened and draws nothing.
        if (r.bossArrival >= 0 && r.bossArrival < end)
            out += segment(p.px(r.bossArrival), y, p.px(end), y, "#b3261e", thick);
        if (r.firstSuper >= 0 && r.firstSuper <= end)
            out += segment(p.px(r.firstSuper), y - row * 0.5, p.px(r.firstSuper), y + row * 0.5,
                           "#1f5fa8", 2.5);
        const char* colour = r.result == "won" ? "#2f7d32" : r.result == "lost" ? "#000" : "#777";
        out += "<circle cx=\"" + fixed(p.px(end)) + "\" cy=\"" + fixed(y) + "\" r=\"" +
               fixed(std::clamp(row * 0.4, 1.5, 6.0)) + "\" fill=\"" + colour + "\"/>\n";
    }
    out += text(p.x, p.y + p.h + 34,
                "grey: the battle; red: the boss fight; blue: first super weapon; "
                "end: green won, black lost, grey timeout");
    return out;
}

}  // namespace

std::string BalancePlot::svg(const BalanceReport& report) {
    const double width = 1100, height = kFirstRow + kRowPitch * 4;
    const auto& timeline = report.timeline();
    double end = timeline.empty() ? 0 : timeline.back().seconds;
    // Starting at 4 keeps the steps of these axes at 1 or more, even when the medians are tiny.
    double levelMax = 4, enemyMax = 4;
    for (const BalanceReport::Moment& m : timeline) {
        levelMax = std::max(levelMax, m.level);
        enemyMax = std::max(enemyMax, m.enemies);
    }
    // At least 60 s are asked for, which rounds up to an axis of 80 s, so very short runs still
    // get a readable scale.
    double xMax = roundAxis(std::max(60.0, end));

    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(width, 0) + "\" height=\"" +
           fixed(height, 0) + "\" viewBox=\"0 0 " + fixed(width, 0) + " " + fixed(height, 0) +
           "\">\n";
    out +=
        "<style>text{font-family:sans-serif;fill:#222}.title{font-size:16px;font-weight:bold}"
        ".tick{font-size:11px;fill:#555}.small{font-size:9px;fill:#555}"
        ".frame{fill:#fafafa;stroke:#999}.grid{stroke:#e2e2e2}"
        ".head{font-size:20px;font-weight:bold}</style>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    int total = report.total();
    out +=
        text(40, 36,
             std::to_string(total) + " autoplay battles, bot " + escaped(report.bot()) + ": won " +
                 percent(report.won(), total) + ", lost " + percent(report.count("lost"), total) +
                 ", timeout " + percent(report.count("timeout"), total),
             "head");

    std::vector<std::pair<double, double>> alive, level, enemies, health, healthP10;
    for (const BalanceReport::Moment& m : timeline) {
        // The report keeps shares from 0 to 1, while these panels have a percent axis.
        alive.emplace_back(m.seconds, m.alive * 100);
        level.emplace_back(m.seconds, m.level);
        enemies.emplace_back(m.seconds, m.enemies);
        health.emplace_back(m.seconds, m.health * 100);
        healthP10.emplace_back(m.seconds, m.healthP10 * 100);
    }
    Panel a = at(0, false, "Battles still alive", xMax, 100, "%");
    Panel l = at(0, true, "Median level (battles still going)", xMax, roundAxis(levelMax));
    Panel e = at(1, false, "Median live enemies (battles still going)", xMax, roundAxis(enemyMax));
    Panel h = at(1, true, "Lowest health per 10 s (median, 10th percentile)", xMax, 100, "%");
    // The frame has a filled background and must come before the curve, or it would cover it.
    out += a.frame() + a.line(alive, "#2f7d32");
    out += l.frame() + l.line(level, "#1f5fa8");
    out += e.frame() + e.line(enemies, "#b3261e");
    out +=
        h.frame() + h.line(health, "#6a1b9a") + h.line(healthP10, "#6a1b9a", " opacity=\"0.45\"");
    // Dashed guides mark the two limits behind the report's health figure: the share below which a
    // battle counts as dipped, and the time from which it is measured.
    out += segment(h.x, h.py(BalanceReport::kHealthDip * 100), h.x + h.w,
                   h.py(BalanceReport::kHealthDip * 100), "#999", 1, " stroke-dasharray=\"4 3\"");
    out += segment(h.px(BalanceReport::kHealthFromSeconds), h.y,
                   h.px(BalanceReport::kHealthFromSeconds), h.y + h.h, "#999", 1,
                   " stroke-dasharray=\"4 3\"");

    std::vector<std::pair<int, double>> danger, lost;
    double dangerMax = 4, lostMax = 4;
    // Both panels take their columns from the same list, so a wave stands at the same place in
    // each. Waves that no sample fell in are not in that list and get no column.
    for (const BalanceReport::Wave& w : report.waves()) {
        danger.emplace_back(w.wave, w.danger);
        lost.emplace_back(w.wave, w.lost);
        dangerMax = std::max(dangerMax, w.danger);
        lostMax = std::max(lostMax, double(w.lost));
    }
    Panel d = at(2, false, "Danger per wave (the crowd's contact damage)", double(danger.size()),
                 roundAxis(dangerMax));
    Panel b = at(2, true, "Battles lost by wave", double(lost.size()), roundAxis(lostMax));
    out += d.frame(false) + d.waveBars(danger, "#b3261e", 0);
    out += b.frame(false) + b.waveBars(lost, "#444", 0);

    out += eachBattle(report, xMax);
    out += weaponBars(report);
    out += "</svg>\n";
    return out;
}
