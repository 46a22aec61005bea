#pragma once

#include <cstdint>

namespace audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One band-limited oscillator (polyBLEP edges on square and saw so that high sweeps do not
// alias into a hiss). Noise is white when its frequency is 0, otherwise a new random level is
// held for each period: low rates give the crunchy rumble of explosions.
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint32_t seed, float sampleRate);

    // The next sample in [-1, 1] at the given frequency in Hz.
    float next(float hz);

private:
    float random();

    Wave wave_;
    float duty_;
    float sampleRate_;
    double phase_ = 0;
    uint32_t noiseState_;
    float held_ = 0;
};

}  // namespace audio
