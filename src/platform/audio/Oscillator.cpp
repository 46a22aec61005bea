/*
 * Produces a waveform one sample at a time. A call of next() reads the wave at the current phase,
 * a position from 0 up to 1 within the period, and then moves the phase on by hz / sampleRate, so
 * the pitch can change from sample to sample without breaking the wave. Noise draws its levels
 * from a seeded generator instead.
 */
#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/PortableMath.h"

namespace audio {
namespace {

// Smooths the step of a discontinuity that lies within one sample of phase t.
float polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0;
}

}  // namespace

// A zero seed is replaced because xorshift can never leave the state 0.
Oscillator::Oscillator(Wave wave, float duty, uint32_t seed, float sampleRate)
    : wave_(wave),
      duty_(std::clamp(duty, 0.05f, 0.95f)),
      sampleRate_(sampleRate),
      noiseState_(seed ? seed : 0x9e3779b9u) {
    held_ = random();
}

float Oscillator::random() {
    // xorshift32: cheap, and the same seed gives the same clip on every machine.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

float Oscillator::next(float hz) {
    // At most half a period per sample, so one subtraction is enough to bring the phase back below
    // 1.
    double dt = std::clamp(static_cast<double>(hz) / sampleRate_, 0.0, 0.5);
    float out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = engine::portable::sin(2.0f * std::numbers::pi_v<float> *
                                        static_cast<float>(phase_));
            break;
        case Wave::Saw:
            out = static_cast<float>(2.0 * phase_ - 1.0) - polyBlep(phase_, dt);
            break;
        case Wave::Square: {
            out = phase_ < duty_ ? 1.0f : -1.0f;
            out += polyBlep(phase_, dt);
            double falling = phase_ - duty_;
            // Distance since the falling edge, wrapped into the period: with duty 0.25, phase 0.1
            // gives -0.15, then 0.85.
            if (falling < 0) falling += 1.0;
            out -= polyBlep(falling, dt);
            break;
        }
        case Wave::Triangle:
            out = static_cast<float>(4.0 * std::abs(phase_ - 0.5) - 1.0);
            break;
        case Wave::Noise:
            if (hz <= 0) return random();
            out = held_;
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        if (wave_ == Wave::Noise) held_ = random();
    }
    return out;
}

}  // namespace audio
