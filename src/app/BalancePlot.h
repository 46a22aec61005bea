#pragma once

#include <string>

class BalanceReport;

// The balance runs on one SVG page: battles still alive, the median level, live enemies and
// health low point over battle time; the danger and the battles lost per wave; the weapons
// owned at the end; and each battle on a line of its own (its length, the boss fight, the
// first super weapon, how it ended).
class BalancePlot {
public:
    static std::string svg(const BalanceReport& report);
};
