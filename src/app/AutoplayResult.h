#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

// How the bot's battle went over time: one sample every kSampleSeconds of battle time.
struct AutoplaySample {
    double seconds = 0;
    int level = 0;
    int enemies = 0;  // active enemies on the field
    int wave = 0;     // 1-based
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
    std::vector<AutoplaySample> timeline;

    // {"result": ..., "seconds": ..., "kills": ..., "gold": ..., "level": ..., "weapons": [...],
    //  "frames": ..., "profileGold": ...}
    std::string summaryLine() const;
    // The summary with the wave and the timeline, as a balance worker sends it.
    json::Value toJson() const;
    // Throws engine::Error when the value is not what toJson makes.
    static AutoplayResult fromJson(const json::Value& value);
};
