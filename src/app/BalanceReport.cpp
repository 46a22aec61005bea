#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr std::size_t kShownWeaponBars = 12;

std::string fixed(double v, int decimals = 1) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// An axis label: whole numbers without a fraction, 2.5 with one.
std::string tick(double v) {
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

std::string percent(int part, int whole) {
    return fixed(whole > 0 ? 100.0 * part / whole : 0.0) + "%";
}

std::string padLeft(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string padRight(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// The top of an axis of four even ticks: four times a round step (1, 2, 2.5 or 5 times a power
// of ten) that reaches at least `value`.
double roundAxis(double value) {
    double raw = std::max(value, 1e-9) / 4.0;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw - 1e-9) return 4.0 * m * power;
    return 40.0 * power;
}

double median(std::vector<double> values) {
    return BalanceReport::spread(std::move(values)).median;
}

json::Value spreadJson(const BalanceReport::Spread& s) {
    json::Value v = json::Value::object();
    v["p10"] = s.p10;
    v["median"] = s.median;
    v["p90"] = s.p90;
    return v;
}

// The measures of the table, in its order.
struct Measure {
    const char* name;
    std::function<double(const AutoplayResult&)> of;
};

const std::vector<Measure>& measures() {
    static const std::vector<Measure> all = {
        {"seconds", [](const AutoplayResult& r) { return double(r.seconds); }},
        {"kills", [](const AutoplayResult& r) { return double(r.kills); }},
        {"level", [](const AutoplayResult& r) { return double(r.level); }},
        {"gold", [](const AutoplayResult& r) { return double(r.gold); }},
    };
    return all;
}

// A panel of the SVG page: a frame with axes, a title, and a path of points.
struct Panel {
    double x, y, w, h;
    std::string title;
    double xMax, yMax;
    std::string yUnit;

    double px(double v) const { return x + w * (xMax > 0 ? v / xMax : 0); }
    double py(double v) const { return y + h - h * (yMax > 0 ? v / yMax : 0); }

    std::string frame() const {
        std::string out;
        out += "<text x=\"" + fixed(x) + "\" y=\"" + fixed(y - 10) + "\" class=\"title\">" + title +
               "</text>\n";
        out += "<rect x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" width=\"" + fixed(w) +
               "\" height=\"" + fixed(h) + "\" class=\"frame\"/>\n";
        for (int i = 0; i <= 4; ++i) {
            double gy = y + h * i / 4.0;
            out += "<line x1=\"" + fixed(x) + "\" y1=\"" + fixed(gy) + "\" x2=\"" + fixed(x + w) +
                   "\" y2=\"" + fixed(gy) + "\" class=\"grid\"/>\n";
            out += "<text x=\"" + fixed(x - 6) + "\" y=\"" + fixed(gy + 4) +
                   "\" class=\"tick\" text-anchor=\"end\">" + tick(yMax * (4 - i) / 4.0) + yUnit +
                   "</text>\n";
        }
        for (int i = 0; i <= 4; ++i) {
            double gx = x + w * i / 4.0;
            out += "<text x=\"" + fixed(gx) + "\" y=\"" + fixed(y + h + 16) +
                   "\" class=\"tick\" text-anchor=\"middle\">" + tick(xMax * i / 4.0) +
                   " s</text>\n";
        }
        return out;
    }

    std::string line(const std::vector<std::pair<double, double>>& points,
                     const char* colour) const {
        if (points.empty()) return {};
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i)
            d += (i ? " L" : "M") + fixed(px(points[i].first)) + " " + fixed(py(points[i].second));
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2.5\"/>\n";
    }
};

}  // namespace

BalanceReport::BalanceReport(std::vector<AutoplayResult> runs, int firstSeed, int failed)
    : runs_(std::move(runs)), firstSeed_(firstSeed), failed_(failed) {
    for (const AutoplayResult& r : runs_) {
        for (const std::string& w : r.weapons) ++weapons_[w];
        if (r.result == "lost") ++lostAtWave_[r.wave];
    }
    buildTimeline();
}

BalanceReport::Spread BalanceReport::spread(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    // Linear between the closest ranks.
    auto at = [&](double q) {
        double pos = q * static_cast<double>(values.size() - 1);
        auto lo = static_cast<std::size_t>(std::floor(pos));
        std::size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
    };
    s.p10 = at(0.1);
    s.median = at(0.5);
    s.p90 = at(0.9);
    return s;
}

int BalanceReport::count(const std::string& result) const {
    return static_cast<int>(std::count_if(
        runs_.begin(), runs_.end(), [&](const AutoplayResult& r) { return r.result == result; }));
}

void BalanceReport::buildTimeline() {
    double end = 0;
    for (const AutoplayResult& r : runs_)
        if (!r.timeline.empty()) end = std::max(end, r.timeline.back().seconds);
    int total = static_cast<int>(runs_.size());
    for (double t = 0; t <= end + 1e-9; t += AutoplayResult::kSampleSeconds) {
        Moment m;
        m.seconds = t;
        int dead = 0;
        std::vector<double> levels, enemies;
        for (const AutoplayResult& r : runs_) {
            if (r.result == "lost" && r.seconds < t) ++dead;
            // The sample of this run at t, while the run was still going.
            for (const AutoplaySample& s : r.timeline) {
                if (std::fabs(s.seconds - t) < 1e-6) {
                    levels.push_back(s.level);
                    enemies.push_back(s.enemies);
                    break;
                }
            }
        }
        m.alive = total > 0 ? double(total - dead) / total : 0;
        m.level = median(levels);
        m.enemies = median(enemies);
        timeline_.push_back(m);
    }
}

std::string BalanceReport::table() const {
    int total = static_cast<int>(runs_.size());
    std::string out;
    out += "balance: " + std::to_string(total) + " battles, seeds " + std::to_string(firstSeed_) +
           ".." + std::to_string(firstSeed_ + total + failed_ - 1);
    if (failed_ > 0) out += ", " + std::to_string(failed_) + " could not be played";
    out += "\n";
    out += "win rate " + percent(won(), total) + "  (won " + std::to_string(won()) + ", lost " +
           std::to_string(count("lost")) + ", timeout " + std::to_string(count("timeout")) +
           ")\n\n";
    out +=
        padRight("", 10) + padLeft("p10", 10) + padLeft("median", 10) + padLeft("p90", 10) + "\n";
    for (const Measure& m : measures()) {
        std::vector<double> values;
        for (const AutoplayResult& r : runs_) values.push_back(m.of(r));
        Spread s = spread(values);
        out += padRight(m.name, 10) + padLeft(fixed(s.p10), 10) + padLeft(fixed(s.median), 10) +
               padLeft(fixed(s.p90), 10) + "\n";
    }
    out += "\nweapons owned at the end\n";
    std::vector<std::pair<std::string, int>> owned(weapons_.begin(), weapons_.end());
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (owned.empty()) out += "  (none)\n";
    for (const auto& [id, n] : owned)
        out += "  " + padRight(id, 8) + padLeft(percent(n, total), 7) + "  (" + std::to_string(n) +
               ")\n";
    out += "\nbattles lost by wave\n";
    if (lostAtWave_.empty()) out += "  (none lost)\n";
    for (const auto& [wave, n] : lostAtWave_)
        out += "  wave " + padRight(std::to_string(wave), 4) + padLeft(std::to_string(n), 5) + "\n";
    return out;
}

json::Value BalanceReport::toJson() const {
    int total = static_cast<int>(runs_.size());
    json::Value v = json::Value::object();
    v["battles"] = total;
    v["failed"] = failed_;
    v["firstSeed"] = firstSeed_;
    v["won"] = won();
    v["lost"] = count("lost");
    v["timeout"] = count("timeout");
    v["winRate"] = total > 0 ? double(won()) / total : 0.0;
    for (const Measure& m : measures()) {
        std::vector<double> values;
        for (const AutoplayResult& r : runs_) values.push_back(m.of(r));
        v[m.name] = spreadJson(spread(values));
    }
    json::Value weapons = json::Value::object();
    for (const auto& [id, n] : weapons_) weapons[id] = total > 0 ? double(n) / total : 0.0;
    v["weapons"] = weapons;
    json::Value lost = json::Value::object();
    for (const auto& [wave, n] : lostAtWave_) lost[std::to_string(wave)] = n;
    v["lostAtWave"] = lost;
    json::Value timeline = json::Value::array();
    for (const Moment& m : timeline_) {
        json::Value t = json::Value::object();
        t["seconds"] = m.seconds;
        t["alive"] = m.alive;
        t["level"] = m.level;
        t["enemies"] = m.enemies;
        timeline.push_back(t);
    }
    v["timeline"] = timeline;
    return v;
}

std::string BalanceReport::svg() const {
    const double width = 1100, height = 780;
    double end = timeline_.empty() ? 0 : timeline_.back().seconds;
    double levelMax = 4, enemyMax = 4;
    for (const Moment& m : timeline_) {
        levelMax = std::max(levelMax, m.level);
        enemyMax = std::max(enemyMax, m.enemies);
    }
    double xMax = roundAxis(std::max(60.0, end));
    levelMax = roundAxis(levelMax);
    enemyMax = roundAxis(enemyMax);

    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(width, 0) + "\" height=\"" +
           fixed(height, 0) + "\" viewBox=\"0 0 " + fixed(width, 0) + " " + fixed(height, 0) +
           "\">\n";
    out +=
        "<style>text{font-family:sans-serif;fill:#222}.title{font-size:16px;font-weight:bold}"
        ".tick{font-size:11px;fill:#555}.frame{fill:#fafafa;stroke:#999}"
        ".grid{stroke:#e2e2e2}.head{font-size:20px;font-weight:bold}</style>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    int total = static_cast<int>(runs_.size());
    out += "<text x=\"40\" y=\"36\" class=\"head\">" + std::to_string(total) +
           " autoplay battles: won " + percent(won(), total) + ", lost " +
           percent(count("lost"), total) + ", timeout " + percent(count("timeout"), total) +
           "</text>\n";

    Panel alive{80, 90, 420, 250, "Battles still alive", xMax, 100, "%"};
    Panel level{620, 90, 420, 250, "Median level (battles still going)", xMax, levelMax, ""};
    Panel enemies{80,   440,      420, 250, "Median live enemies (battles still going)",
                  xMax, enemyMax, ""};
    std::vector<std::pair<double, double>> a, l, e;
    for (const Moment& m : timeline_) {
        a.emplace_back(m.seconds, m.alive * 100);
        l.emplace_back(m.seconds, m.level);
        e.emplace_back(m.seconds, m.enemies);
    }
    out += alive.frame() + alive.line(a, "#2f7d32");
    out += level.frame() + level.line(l, "#1f5fa8");
    out += enemies.frame() + enemies.line(e, "#b3261e");

    // The weapons owned at the end, as bars of the share of battles.
    const double bx = 680, by = 440, bw = 360, bh = 250;
    out += "<text x=\"620\" y=\"430\" class=\"title\">Weapons owned at the end</text>\n";
    out += "<rect x=\"620\" y=\"" + fixed(by) + "\" width=\"420\" height=\"" + fixed(bh) +
           "\" class=\"frame\"/>\n";
    std::vector<std::pair<std::string, int>> owned(weapons_.begin(), weapons_.end());
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    // The twelve most owned fit the panel; the rest are named as a count under it.
    std::size_t shownBars = std::min<std::size_t>(owned.size(), kShownWeaponBars);
    double row = shownBars > 0 ? bh / static_cast<double>(shownBars) : bh;
    for (std::size_t i = 0; i < shownBars; ++i) {
        double share = total > 0 ? double(owned[i].second) / total : 0;
        double y = by + row * static_cast<double>(i) + row * 0.15;
        out += "<text x=\"" + fixed(bx - 8) + "\" y=\"" + fixed(y + row * 0.5) +
               "\" class=\"tick\" text-anchor=\"end\">" + escaped(owned[i].first) + "</text>\n";
        out += "<rect x=\"" + fixed(bx) + "\" y=\"" + fixed(y) + "\" width=\"" +
               fixed((bw - 75) * share) + "\" height=\"" + fixed(row * 0.7) +
               "\" fill=\"#e08a1e\"/>\n";
        out += "<text x=\"" + fixed(bx + (bw - 75) * share + 6) + "\" y=\"" + fixed(y + row * 0.5) +
               "\" class=\"tick\">" + percent(owned[i].second, total) + "</text>\n";
    }
    if (owned.size() > shownBars)
        out += "<text x=\"620\" y=\"" + fixed(by + bh + 16) + "\" class=\"tick\">and " +
               std::to_string(owned.size() - shownBars) +
               " more weapons, each owned less often (the table lists them all)</text>\n";
    out += "</svg>\n";
    return out;
}
