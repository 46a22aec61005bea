/*
 * Adds up the results of many battles into spreads, a timeline and figures per wave, then writes
 * them as a text table or as JSON. The constructor does the counting and builds the timeline and
 * the waves once; the other figures are worked out from the stored runs when asked for. A negative
 * moment in a run means it never happened, and each figure either leaves such runs out or counts
 * them as infinitely late. Both outputs use the same figures, so a change to one of these rules
 * shows in the table and in the JSON alike.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Infinity sorts behind every real time, so battles that never reached a moment fill the upper end
// of a spread.
constexpr double kNever = std::numeric_limits<double>::infinity();

std::string fixed(double v, int decimals = 1) {
    if (std::isinf(v)) return "never";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string percent(int part, int whole) {
    return fixed(whole > 0 ? 100.0 * part / whole : 0.0) + "%";
}

// Neither pad function cuts: text longer than the width stays whole and pushes the rest of its row
// to the right.
std::string padLeft(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string padRight(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

double median(std::vector<double> values) {
    return BalanceReport::spread(std::move(values)).median;
}

// Infinite figures (never reached) are null in the JSON.
json::Value numberOrNull(double v) {
    // JSON has no way to write infinity as a number.
    return std::isfinite(v) ? json::Value(v) : json::Value(nullptr);
}

// `battles` is the number of values the spread was taken over: none leaves every figure null.
json::Value spreadJson(const BalanceReport::Spread& s, std::size_t battles = 1) {
    json::Value v = json::Value::object();
    v["p10"] = battles > 0 ? numberOrNull(s.p10) : json::Value(nullptr);
    v["median"] = battles > 0 ? numberOrNull(s.median) : json::Value(nullptr);
    v["p90"] = battles > 0 ? numberOrNull(s.p90) : json::Value(nullptr);
    return v;
}

// The measures of the table's first part, in its order: one value per battle.
struct Measure {
    // The name is both the row label in the table and the key in the JSON, so renaming a measure
    // changes both.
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

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kColumnWidth = 10;

// A row of the spread of `battles` values ("-" in every column when there are none).
std::string spreadRow(const std::string& name, const BalanceReport::Spread& s,
                      std::size_t battles = 1, const std::string& note = "", double scale = 1,
                      const char* unit = "") {
    // The infinite case is settled before scale and unit are applied, so it reads "never" and not
    // "never%".
    auto cell = [&](double v) {
        if (battles == 0) return padLeft("-", kColumnWidth);
        return padLeft(std::isinf(v) ? "never" : fixed(v * scale) + unit, kColumnWidth);
    };
    std::string row = padRight(name, kNameWidth) + cell(s.p10) + cell(s.median) + cell(s.p90);
    if (!note.empty()) row += "  (" + note + ")";
    return row + "\n";
}

}  // namespace

// The losses per wave have to be counted before buildWaves() runs, because it reads them. Wins and
// timeouts do not enter that count.
BalanceReport::BalanceReport(std::vector<AutoplayResult> runs, int firstSeed, int failed,
                             std::string bot)
    : runs_(std::move(runs)), firstSeed_(firstSeed), failed_(failed), bot_(std::move(bot)) {
    for (const AutoplayResult& r : runs_) {
        for (const std::string& w : r.weapons) ++weapons_[w];
        if (r.result == "lost") ++lostAtWave_[r.wave];
    }
    buildTimeline();
    buildWaves();
}

// Sorts its own copy of the values and reads the 10th, 50th and 90th percentiles, interpolating
// between neighbours. For 10, 20, 30, 40 the median sits at position 0.5 * 3 = 1.5, halfway
// between 20 and 30, which gives 25; p10 sits at 0.3 and gives 13. A single value is returned for
// all three, and an empty list leaves the Spread as it is constructed.
BalanceReport::Spread BalanceReport::spread(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        double pos = q * static_cast<double>(values.size() - 1);
        auto lo = static_cast<std::size_t>(std::floor(pos));
        std::size_t hi = std::min(lo + 1, values.size() - 1);
        double part = pos - static_cast<double>(lo);
        // These two checks keep infinity out of the formula below, where infinity minus infinity
        // or infinity times 0 would give NaN. For 100, 200, never the median falls exactly on 200,
        // while p90 at position 1.8 reaches towards "never" and becomes never.
        if (part == 0) return values[lo];
        if (std::isinf(values[hi])) return kNever;
        return values[lo] + (values[hi] - values[lo]) * part;
    };
    s.p10 = at(0.1);
    s.median = at(0.5);
    s.p90 = at(0.9);
    return s;
}

std::optional<double> BalanceReport::healthLowAfter(const AutoplayResult& run, double seconds) {
    // A sample holds the low point of the 10 s that end at it.
    std::optional<double> low;
    // The sample taken exactly at the limit is skipped because it covers the time before it. With
    // a limit of 300, the sample at 300 looks back to 290 and the one at 310 is the first to
    // count. A run without later samples gives no value, which is different from full health.
    for (const AutoplaySample& s : run.timeline)
        if (s.seconds > seconds + 1e-6) low = std::min(low.value_or(1.0), s.health);
    return low;
}

int BalanceReport::count(const std::string& result) const {
    return static_cast<int>(std::count_if(
        runs_.begin(), runs_.end(), [&](const AutoplayResult& r) { return r.result == result; }));
}

std::vector<std::pair<std::string, int>> BalanceReport::weaponsOwned() const {
    std::vector<std::pair<std::string, int>> owned(weapons_.begin(), weapons_.end());
    // The stable sort leaves weapons with equal counts in the order weapons_ holds them, so the
    // list does not shuffle between calls.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return owned;
}

// Takes a pointer to the field, so one loop serves the different moments. Runs where the moment is
// negative are left out.
std::vector<double> BalanceReport::valuesOf(double AutoplayResult::*member, bool wonOnly) const {
    std::vector<double> values;
    for (const AutoplayResult& r : runs_)
        if (r.*member >= 0 && (!wonOnly || r.result == "won")) values.push_back(r.*member);
    return values;
}

int BalanceReport::bossArrived() const {
    return static_cast<int>(valuesOf(&AutoplayResult::bossArrival, false).size());
}

BalanceReport::Spread BalanceReport::bossArrival() const {
    return spread(valuesOf(&AutoplayResult::bossArrival, false));
}

BalanceReport::Spread BalanceReport::bossFight() const {
    // Only won battles count, so the spread describes fights that ended with a win.
    return spread(valuesOf(&AutoplayResult::bossFight, true));
}

// Unlike the boss moments, runs without a super weapon stay in as infinitely late, or the spread
// would look better than the runs were. With five of ten battles never getting one, the median
// lies between the last real time and infinity and reads "never".
BalanceReport::Spread BalanceReport::firstSuper() const {
    std::vector<double> values;
    for (const AutoplayResult& r : runs_)
        values.push_back(r.firstSuper >= 0 ? r.firstSuper : kNever);
    return spread(values);
}

int BalanceReport::neverSuper() const {
    return static_cast<int>(std::count_if(
        runs_.begin(), runs_.end(), [](const AutoplayResult& r) { return r.firstSuper < 0; }));
}

BalanceReport::HealthLow BalanceReport::healthLow() const {
    HealthLow h;
    std::vector<double> lows;
    for (const AutoplayResult& r : runs_) {
        std::optional<double> low = healthLowAfter(r, kHealthFromSeconds);
        // A battle that ended before the limit has no low point to judge and counts neither as
        // dipped nor among the battles.
        if (!low) continue;
        lows.push_back(*low);
        if (*low < kHealthDip) ++h.dipped;
    }
    h.battles = static_cast<int>(lows.size());
    h.spread = spread(lows);
    return h;
}

// Walks battle time in sample steps up to the longest run and takes medians across the runs at
// each step. A run that is over has no sample there, so later moments rest on fewer battles.
// Without any samples there is still one moment, at 0 s.
void BalanceReport::buildTimeline() {
    double end = 0;
    for (const AutoplayResult& r : runs_)
        if (!r.timeline.empty()) end = std::max(end, r.timeline.back().seconds);
    int total = static_cast<int>(runs_.size());
    for (double t = 0; t <= end + 1e-9; t += AutoplayResult::kSampleSeconds) {
        Moment m;
        m.seconds = t;
        int dead = 0;
        std::vector<double> levels, enemies, health;
        for (const AutoplayResult& r : runs_) {
            // Only lost battles lower the share alive; won and timed out ones count as alive to
            // the end. Of four battles with one lost at 45 s, the share is 1 at 40 s and 0.75 at
            // 50 s. A loss at exactly 50 s shows from 60 s on.
            if (r.result == "lost" && r.seconds < t) ++dead;
            // The sample of this run at t, while the run was still going.
            for (const AutoplaySample& s : r.timeline) {
                // Samples are matched to the grid of 10 s within a tiny tolerance. One taken
                // between two steps is passed over here, though the waves and the health low point
                // still use it.
                if (std::fabs(s.seconds - t) < 1e-6) {
                    levels.push_back(s.level);
                    enemies.push_back(s.enemies);
                    health.push_back(s.health);
                    break;
                }
            }
        }
        m.alive = total > 0 ? double(total - dead) / total : 0;
        m.level = median(levels);
        m.enemies = median(enemies);
        Spread h = spread(health);
        m.health = h.median;
        m.healthP10 = h.p10;
        timeline_.push_back(m);
    }
}

// Groups the samples of all runs by wave. Enemies and danger are medians over samples, not over
// battles, so a battle that stays longer in a wave weighs more in them.
void BalanceReport::buildWaves() {
    int last = 0;
    for (const AutoplayResult& r : runs_)
        for (const AutoplaySample& s : r.timeline) last = std::max(last, s.wave);
    for (int w = 1; w <= last; ++w) {
        Wave wave;
        wave.wave = w;
        std::vector<double> from, enemies, attack, hp, danger;
        for (const AutoplayResult& r : runs_) {
            bool reached = false;
            for (const AutoplaySample& s : r.timeline) {
                if (s.wave != w) continue;
                // Only the first sample of a run in this wave gives its start, so the time is that
                // of the sample and can lie after the wave really began.
                if (!reached) from.push_back(s.seconds);
                reached = true;
                enemies.push_back(s.enemies);
                danger.push_back(double(s.attack));
                // An empty field has no average enemy and would divide by zero, yet it still
                // counts as 0 in enemies and danger. A sample with attack 120 and 8 enemies adds
                // 15 per enemy.
                if (s.enemies > 0) {
                    attack.push_back(double(s.attack) / s.enemies);
                    hp.push_back(double(s.hp) / s.enemies);
                }
            }
            if (reached) ++wave.battles;
        }
        if (wave.battles == 0) continue;  // a wave no sample fell in
        wave.from = median(from);
        wave.enemies = median(enemies);
        wave.attack = median(attack);
        wave.hp = median(hp);
        wave.danger = median(danger);
        // find() does not create an entry, so lostAtWave_ keeps holding only waves in which a
        // battle was lost, as its listings expect.
        auto lost = lostAtWave_.find(w);
        wave.lost = lost == lostAtWave_.end() ? 0 : lost->second;
        // The step compares with the wave listed before, which is not always the one numbered one
        // lower, since waves without samples are left out. Danger rising from 100 to 150 gives
        // 1.5.
        if (!waves_.empty() && waves_.back().danger > 0)
            wave.step = wave.danger / waves_.back().danger;
        waves_.push_back(wave);
    }
}

std::string BalanceReport::table() const {
    int n = total();
    std::string out;
    // Failed runs used up seeds too, so they count in the range but not in the rates: from seed 1,
    // 98 battles and 2 failures read "98 battles, seeds 1..100".
    out += "balance: " + std::to_string(n) + " battles, seeds " + std::to_string(firstSeed_) +
           ".." + std::to_string(firstSeed_ + n + failed_ - 1) + ", bot " + bot_;
    if (failed_ > 0) out += ", " + std::to_string(failed_) + " could not be played";
    out += "\n";
    out += "win rate " + percent(won(), n) + "  (won " + std::to_string(won()) + ", lost " +
           std::to_string(count("lost")) + ", timeout " + std::to_string(count("timeout")) +
           ")\n\n";
    out += padRight("", kNameWidth) + padLeft("p10", kColumnWidth) +
           padLeft("median", kColumnWidth) + padLeft("p90", kColumnWidth) + "\n";
    for (const Measure& m : measures()) {
        std::vector<double> values;
        for (const AutoplayResult& r : runs_) values.push_back(m.of(r));
        out += spreadRow(m.name, spread(values));
    }
    // The number of values goes along with each spread, so that a row without any shows "-"
    // instead of figures that look measured.
    const std::size_t arrived = static_cast<std::size_t>(bossArrived());
    const std::size_t fights = valuesOf(&AutoplayResult::bossFight, true).size();
    out += spreadRow("boss arrival (s)", bossArrival(), arrived,
                     "in " + std::to_string(arrived) + " battles");
    out += spreadRow("boss fight (s)", bossFight(), fights,
                     "the " + std::to_string(fights) + " won battles");
    out += spreadRow("first super (s)", firstSuper(), runs_.size(),
                     "never in " + std::to_string(neverSuper()) + " battles");
    HealthLow h = healthLow();
    // The label prints whole minutes only, so it suits a limit that is a multiple of 60 s. Health
    // is kept as a share and scaled by 100 for the percent sign.
    out += spreadRow("health low after " + fixed(kHealthFromSeconds / 60, 0) + ":00", h.spread,
                     static_cast<std::size_t>(h.battles),
                     "below " + fixed(kHealthDip * 100, 0) + "% in " + std::to_string(h.dipped) +
                         " of " + std::to_string(h.battles) + " battles",
                     100, "%");

    out += "\nweapons owned at the end\n";
    std::vector<std::pair<std::string, int>> owned = weaponsOwned();
    if (owned.empty()) out += "  (none)\n";
    for (const auto& [id, count] : owned)
        out += "  " + padRight(id, 8) + padLeft(percent(count, n), 7) + "  (" +
               std::to_string(count) + ")\n";

    out +=
        "\nby wave (medians of the 10 s samples; danger: the live enemies' contact damage "
        "added up)\n";
    // The headings and the cells in the loop below are two separate lists of nine, and must keep
    // the same order and width.
    const char* heads[] = {"wave",     "from",   "battles", "enemies", "atk/enemy",
                           "hp/enemy", "danger", "step",    "lost"};
    out += " ";
    for (const char* h : heads) out += padLeft(h, 10);
    out += "\n";
    for (const Wave& w : waves_) {
        out += " " + padLeft(std::to_string(w.wave), 10) + padLeft(fixed(w.from, 0), 10) +
               padLeft(std::to_string(w.battles), 10) + padLeft(fixed(w.enemies, 0), 10) +
               padLeft(fixed(w.attack), 10) + padLeft(fixed(w.hp), 10) +
               padLeft(fixed(w.danger, 0), 10) +
               padLeft(w.step > 0 ? fixed(w.step, 2) + "x" : "-", 10) +
               padLeft(std::to_string(w.lost), 10) + "\n";
    }
    out += "\nbattles lost by wave\n";
    if (lostAtWave_.empty()) out += "  (none lost)\n";
    // Takes every wave with a loss, including one that no sample fell in and that the table above
    // therefore leaves out.
    for (const auto& [wave, count] : lostAtWave_)
        out += "  wave " + padRight(std::to_string(wave), 4) + padLeft(std::to_string(count), 5) +
               "\n";
    return out;
}

json::Value BalanceReport::toJson() const {
    int n = total();
    json::Value v = json::Value::object();
    v["bot"] = bot_;
    v["battles"] = n;
    v["failed"] = failed_;
    v["firstSeed"] = firstSeed_;
    v["won"] = won();
    v["lost"] = count("lost");
    v["timeout"] = count("timeout");
    v["winRate"] = n > 0 ? double(won()) / n : 0.0;
    for (const Measure& m : measures()) {
        std::vector<double> values;
        for (const AutoplayResult& r : runs_) values.push_back(m.of(r));
        v[m.name] = spreadJson(spread(values));
    }
    const std::size_t arrived = static_cast<std::size_t>(bossArrived());
    const std::size_t fights = valuesOf(&AutoplayResult::bossFight, true).size();
    // The spread has to be assigned first, because it replaces the whole object; the count is then
    // added to it.
    v["bossArrival"] = spreadJson(bossArrival(), arrived);
    v["bossArrival"]["battles"] = arrived;
    v["bossFight"] = spreadJson(bossFight(), fights);
    v["bossFight"]["battles"] = fights;
    v["firstSuper"] = spreadJson(firstSuper(), runs_.size());
    v["firstSuper"]["never"] = neverSuper();
    HealthLow h = healthLow();
    v["healthLow"] = spreadJson(h.spread, static_cast<std::size_t>(h.battles));
    v["healthLow"]["after"] = kHealthFromSeconds;
    v["healthLow"]["below"] = kHealthDip;
    v["healthLow"]["battles"] = h.battles;
    v["healthLow"]["dipped"] = h.dipped;
    json::Value weapons = json::Value::object();
    // Weapons are written as shares of the battles from 0 to 1, while the table prints them as
    // percentages.
    for (const auto& [id, count] : weapons_) weapons[id] = n > 0 ? double(count) / n : 0.0;
    v["weapons"] = weapons;
    json::Value lost = json::Value::object();
    // JSON object keys are strings, so the wave number is converted.
    for (const auto& [wave, count] : lostAtWave_) lost[std::to_string(wave)] = count;
    v["lostAtWave"] = lost;
    json::Value waves = json::Value::array();
    for (const Wave& w : waves_) {
        json::Value o = json::Value::object();
        o["wave"] = w.wave;
        o["from"] = w.from;
        o["battles"] = w.battles;
        o["enemies"] = w.enemies;
        o["attack"] = w.attack;
        o["hp"] = w.hp;
        o["danger"] = w.danger;
        o["step"] = w.step;
        o["lost"] = w.lost;
        waves.push_back(o);
    }
    v["waves"] = waves;
    json::Value timeline = json::Value::array();
    for (const Moment& m : timeline_) {
        json::Value t = json::Value::object();
        t["seconds"] = m.seconds;
        t["alive"] = m.alive;
        t["level"] = m.level;
        t["enemies"] = m.enemies;
        t["health"] = m.health;
        t["healthP10"] = m.healthP10;
        timeline.push_back(t);
    }
    v["timeline"] = timeline;
    // Each battle, in seed order, with the figures the targets read.
    json::Value battles = json::Value::array();
    for (const AutoplayResult& r : runs_) {
        json::Value b = json::Value::object();
        // The seed comes from the run itself, as the position in the list no longer tells it once
        // a failed battle is missing.
        b["seed"] = r.seed;
        b["result"] = r.result;
        b["seconds"] = r.seconds;
        b["wave"] = r.wave;
        b["level"] = r.level;
        // The -1 of a moment that never happened becomes null, so a reader cannot take it for a
        // time.
        b["bossArrival"] = r.bossArrival >= 0 ? json::Value(r.bossArrival) : json::Value(nullptr);
        b["bossFight"] = r.bossFight >= 0 ? json::Value(r.bossFight) : json::Value(nullptr);
        b["firstSuper"] = r.firstSuper >= 0 ? json::Value(r.firstSuper) : json::Value(nullptr);
        std::optional<double> low = healthLowAfter(r, kHealthFromSeconds);
        b["healthLow"] = low ? json::Value(*low) : json::Value(nullptr);
        battles.push_back(b);
    }
    v["runs"] = battles;
    return v;
}
