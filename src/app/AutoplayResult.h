#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

// How the bot's battle went over time: one sample every kSampleSeconds of battle time.
struct AutoplaySample {
    double seconds = 0;
    int level = 0;
    int enemies = 0;     // active enemies on the field
    int wave = 0;        // 1-based
    double health = 1;   // the lowest share of the maximum health since the sample before
    int64_t attack = 0;  // the contact damage of the live enemies, added up
    int64_t hp = 0;      // their hit points, added up
};

// The end of one autoplay run: the summary line of the automation contract, and what the
// balance runs add up.
struct AutoplayResult {
    static constexpr double kSampleSeconds = 10;

    std::string result = "timeout";  // "won", "lost" or "timeout"
    int seconds = 0;                 // battle seconds (the HUD's clock)
    int kills = 0;
    int gold = 0;  // gold of the battle
    int level = 0;
    std::vector<std::string> weapons;  // owned at the end, in slot order
    int frames = 0;
    int profileGold = 0;  // the profile's gold once back at the menu
    int wave = 0;         // 1-based wave at the end
    uint64_t seed = 0;    // the run's --seed (the balance runs note it; not in the JSON)
    // Battle seconds; -1 when it never happened.
    double bossArrival = -1;  // the boss's bar appeared
    double bossFight = -1;    // from the boss's arrival to its death
    double firstSuper = -1;   // the first super weapon was owned
    std::vector<AutoplaySample> timeline;

    // {"result": ..., "seconds": ..., "kills": ..., "gold": ..., "level": ..., "weapons": [...],
    //  "frames": ..., "profileGold": ...}
    std::string summaryLine() const;
    // The summary with the wave, the moments and the timeline, as a balance worker sends it.
    json::Value toJson() const;
    // Throws engine::Error when the value is not what toJson makes.
    static AutoplayResult fromJson(const json::Value& value);
};
