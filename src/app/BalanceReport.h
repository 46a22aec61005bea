#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayResult.h"
#include "platform/json/Json.h"

// What many autoplay battles add up to, for the designers tuning the data: the win rate, the
// spread of survival time, kills, level and gold, the boss fight, the first super weapon, the
// health low point, the weapons owned at the end, and per wave the live enemies, their strength
// and the battles lost there; over battle time the share still alive and the medians of the
// battles still going (level, live enemies, health). BalancePlot draws it.
class BalanceReport {
public:
    // Health dips are counted from this battle second on (the first minutes are a warm-up)...
    static constexpr double kHealthFromSeconds = 180;
    // ... and below this share of the maximum health.
    static constexpr double kHealthDip = 0.7;

    // Percentiles, linear between the closest ranks. A value may be infinite (a battle that
    // never got there): a percentile that falls among those is infinite too.
    struct Spread {
        double p10 = 0, median = 0, p90 = 0;
    };
    struct Moment {
        double seconds = 0;
        double alive = 0;  // share of the battles not lost by then
        double level = 0;  // medians of the battles still going
        double enemies = 0;
        double health = 0;     // their lowest health in the 10 s before, median ...
        double healthP10 = 0;  // ... and 10th percentile
    };
    // Medians of the samples taken during a wave, over every battle that reached it.
    struct Wave {
        int wave = 0;        // 1-based
        double from = 0;     // battle second of its first sample (median over the battles)
        int battles = 0;     // battles that reached it
        double enemies = 0;  // live enemies
        double attack = 0;   // contact damage per live enemy
        double hp = 0;       // hit points per live enemy
        double danger = 0;   // the live enemies' contact damage added up
        int lost = 0;        // battles lost during it
        double step = 0;     // danger against the wave before (0 for the first)
    };
    struct HealthLow {
        Spread spread;    // the lowest share of maximum health after kHealthFromSeconds
        int battles = 0;  // battles that lasted beyond it
        int dipped = 0;   // of those, the ones that went below kHealthDip
    };

    // The battles of seeds firstSeed on, in seed order (each run knows its seed); `failed`
    // counts battles that could not be played (their worker said why on its log); `bot` names
    // the style that played them.
    BalanceReport(std::vector<AutoplayResult> runs, int firstSeed, int failed,
                  std::string bot = "default");

    static Spread spread(std::vector<double> values);
    // The lowest health of a battle after `seconds`, none when it ended before.
    static std::optional<double> healthLowAfter(const AutoplayResult& run, double seconds);

    // The table of standard output.
    std::string table() const;
    json::Value toJson() const;

    int total() const { return static_cast<int>(runs_.size()); }
    int won() const { return count("won"); }
    int count(const std::string& result) const;
    const std::string& bot() const { return bot_; }
    int firstSeed() const { return firstSeed_; }
    const std::vector<AutoplayResult>& runs() const { return runs_; }
    const std::vector<Moment>& timeline() const { return timeline_; }
    const std::vector<Wave>& waves() const { return waves_; }
    // Weapon ids with the battles that ended owning them, the most owned first.
    std::vector<std::pair<std::string, int>> weaponsOwned() const;

    // Battles whose boss arrived, and in won battles the seconds from its arrival to its death.
    int bossArrived() const;
    Spread bossArrival() const;
    Spread bossFight() const;
    // The battle second of the first super weapon, infinite for battles that never had one.
    Spread firstSuper() const;
    int neverSuper() const;
    HealthLow healthLow() const;

private:
    void buildTimeline();
    void buildWaves();
    std::vector<double> valuesOf(double AutoplayResult::*member, bool wonOnly) const;

    std::vector<AutoplayResult> runs_;
    int firstSeed_;
    int failed_;
    std::string bot_;
    std::map<std::string, int> weapons_;  // id -> battles that ended owning it
    std::map<int, int> lostAtWave_;
    std::vector<Moment> timeline_;
    std::vector<Wave> waves_;
};
