/*
 * Filters a mono signal one sample at a time, with either a one-pole smoother or a biquad. The
 * constructor and setCutoff turn the cutoff into coefficients through updateCoefficients; process
 * then combines those with the stored past samples. A cutoff change leaves that history alone, so
 * a sweep carries on from the running signal.
 */
#include "platform/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/PortableMath.h"

namespace audio {

Filter::Filter(Kind kind, float cutoffHz, float q, float sampleRate)
    : kind_(kind), cutoff_(cutoffHz), q_(std::max(q, 0.1f)), sampleRate_(sampleRate) {
    updateCoefficients();
}

void Filter::setCutoff(float hz) {
    if (hz == cutoff_) return;
    cutoff_ = hz;
    updateCoefficients();
}

void Filter::updateCoefficients() {
    // At 48000 Hz the range is 10 to 21600 Hz; staying below half the rate keeps w.sin, and so
    // alpha, positive.
    float fc = std::clamp(cutoff_, 10.0f, sampleRate_ * 0.45f);
    if (kind_ == Kind::OnePoleLow || kind_ == Kind::OnePoleHigh) {
        // Share of the gap closed per sample: 1000 Hz at 48000 Hz gives 1 - exp(-0.131), about
        // 0.123.
        a_ = 1.0f - engine::portable::exp(-2.0f * std::numbers::pi_v<float> * fc / sampleRate_);
        return;
    }
    if (kind_ == Kind::None) return;
    // Biquad coefficients after the well-known audio EQ cookbook.
    float w0 = 2.0f * std::numbers::pi_v<float> * fc / sampleRate_;
    engine::portable::SinCos w = engine::portable::sinCos(w0);
    float cw = w.cos;
    float alpha = w.sin / (2.0f * q_);
    float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
        case Kind::LowPass:
            b0 = (1.0f - cw) / 2.0f;
            b1 = 1.0f - cw;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0f + cw) / 2.0f;
            b1 = -(1.0f + cw);
            b2 = b0;
            break;
        case Kind::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        default:
            break;
    }
    // Dividing by a0, which is above 1, spares process that term.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Filter::process(float x) {
    switch (kind_) {
        case Kind::None:
            return x;
        case Kind::OnePoleLow:
            y_ += a_ * (x - y_);
            return y_;
        case Kind::OnePoleHigh:
            y_ += a_ * (x - y_);
            return x - y_;
        default: {
            float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
            // The older values shift first, or x1_ would be lost.
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            return y;
        }
    }
}

}  // namespace audio
