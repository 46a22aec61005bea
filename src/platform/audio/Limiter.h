#pragma once

#include <cstdint>
#include <vector>

namespace audio {

// A look-ahead peak limiter for the master: interleaved stereo floats come out `lookahead`
// frames later, never above the ceiling. The gain (one for both sides, so the image stays
// put) falls before a peak arrives, and climbs back to 1 over `release` seconds after it.
//
// It keeps, over the look-ahead window, the lowest gain any sample needs; with the release
// applied, that gain is averaged over the same window. Every gain in the average is at or
// below what the delayed sample needs, so the sample leaves at or under the ceiling, with no
// step in the gain to be heard as a click.
class Limiter {
public:
    struct Settings {
        float ceiling = 0.891f;  // -1 dBFS
        float lookahead = 0.003f;
        float release = 0.15f;
    };
    // What the limiter did since the meter was last reset.
    struct Meter {
        float peakIn = 0;   // the loudest sample it was given
        float peakOut = 0;  // the loudest it let through
        float minGain = 1;  // the deepest it had to turn the mix down
        int64_t frames = 0;
        int64_t framesLimited = 0;  // frames that left turned down by more than 1 dB
    };

    Limiter(const Settings& settings, int sampleRate);

    // In place, `frames` stereo frames.
    void process(float* samples, int64_t frames);
    // Frames between a sample going in and coming out.
    int latency() const { return window_ - 1; }

    const Settings& settings() const { return settings_; }
    const Meter& meter() const { return meter_; }
    void resetMeter() { meter_ = Meter{}; }

private:
    float next(float need);

    Settings settings_;
    int window_;
    float releaseStep_;
    // The delayed samples (ring of window_ frames).
    std::vector<float> delay_;
    int delayAt_ = 0;
    // The lowest needed gain of the window: a ring of (frame, gain) kept rising from front to back.
    struct Need {
        int64_t frame;
        float gain;
    };
    std::vector<Need> lows_;
    int lowsFront_ = 0, lowsCount_ = 0;
    // The released gains of the window and their sum, for the average.
    std::vector<float> held_;
    int heldAt_ = 0;
    double heldSum_;
    float envelope_ = 1;
    int64_t frame_ = 0;
    Meter meter_;
};

}  // namespace audio
