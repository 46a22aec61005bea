#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/AutoplayResult.h"
#include "platform/json/Json.h"

// What many autoplay battles add up to, for the designers tuning the data: the win rate, the
// spread of survival time, kills, level and gold, the weapons owned at the end, the waves at
// which battles were lost, and over battle time the share still alive, the median level and
// the median number of live enemies.
class BalanceReport {
public:
    struct Spread {
        double p10 = 0, median = 0, p90 = 0;
    };
    struct Moment {
        double seconds = 0;
        double alive = 0;  // share of the battles not lost by then
        double level = 0;  // medians of the battles still going
        double enemies = 0;
    };

    // runs[i] is the battle of seed firstSeed + i; `failed` counts battles that could not be
    // played (their worker said why on its log).
    BalanceReport(std::vector<AutoplayResult> runs, int firstSeed, int failed);

    static Spread spread(std::vector<double> values);

    // The table of standard output.
    std::string table() const;
    json::Value toJson() const;
    // One SVG page: survival over time, median level and live enemies over time, the weapons.
    std::string svg() const;

    int won() const { return count("won"); }
    const std::vector<Moment>& timeline() const { return timeline_; }

private:
    int count(const std::string& result) const;
    void buildTimeline();

    std::vector<AutoplayResult> runs_;
    int firstSeed_;
    int failed_;
    std::map<std::string, int> weapons_;  // id -> battles that ended owning it
    std::map<int, int> lostAtWave_;
    std::vector<Moment> timeline_;
};
