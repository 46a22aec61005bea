#pragma once

namespace audio {

// A mono filter: one-pole low/high pass (gentle, cheap) or a biquad low/high/band pass with
// resonance q. The cutoff may move while it runs (filter sweeps).
class Filter {
public:
    enum class Kind { None, OnePoleLow, OnePoleHigh, LowPass, HighPass, BandPass };

    Filter(Kind kind, float cutoffHz, float q, float sampleRate);

    void setCutoff(float hz);
    float process(float x);

private:
    void updateCoefficients();

    Kind kind_;
    float cutoff_;
    float q_;
    float sampleRate_;
    // one-pole state
    float a_ = 0, y_ = 0;
    // biquad coefficients and state (direct form I)
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace audio
