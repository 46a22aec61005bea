#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/MixLevels.h"

// A whole battle played by the bot, headless, and listened to through the game's own mixer
// offline (the null device's capture) from the moment the hero holds four weapons to the end of
// the battle: the late battle as a player hears it, with the crowd, the boss and every cue.
// What comes out is what a sound designer reads before and after a change of levels.
class LateBattleMix {
public:
    // When the late battle begins: the hero holds `weapons` weapons and the battle's clock
    // shows at least `from` seconds.
    struct Late {
        int weapons = 4;
        double from = 0;
    };
    // One clip as it was heard in the late battle.
    struct Clip {
        std::string name;
        int starts = 0;
        bool loop = false;
        double peak = 0;  // the loudest sample as played (its level times its voice's volume)
        double rms = 0;   // over its length, as played
        // Its share of the sound the one-shots brought in (starts x energy as played); 0 for
        // the music.
        double share = 0;
    };
    struct Figures {
        std::string result;    // the battle's end, as the bot saw it: "won", "lost", "timeout"
        double from = -1;      // the battle's clock when the listening began; -1: never
        double to = 0;         // and when the battle ended
        audio::MixLevels mix;  // what left the limiter
        audio::Limiter::Meter limiter;
        float ceiling = 0;
        std::vector<Clip> clips;  // loudest share first, then the loops

        double limitedShare() const;  // of the frames turned down by more than 1 dB
        const Clip* clip(const std::string& name) const;
        // Lines for people: the levels, then one line per clip.
        std::string report() const;
    };

    // Plays the battle of `options` (headless, the bot's default style) to its end.
    static Figures listen(Options options, const Late& late);
    static Figures listen(const Options& options) { return listen(options, Late{}); }
};
