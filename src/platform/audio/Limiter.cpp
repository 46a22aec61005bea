/*
 * Turns a stereo mix down ahead of its peaks and lets the gain recover slowly. For each frame,
 * process works out the gain its louder side needs, next folds that into a moving minimum, a
 * release envelope and a moving average, and the result scales the frame that went in window_ - 1
 * frames earlier. The rings and sums carry over between calls, so a stream may be cut into blocks
 * of differing length.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"

namespace audio {
namespace {

// A gain more than 1 dB down is heard as the mix ducking.
constexpr float kAudibleCut = 0.891f;

}  // namespace

Limiter::Limiter(const Settings& settings, int sampleRate) : settings_(settings) {
    settings_.ceiling = std::clamp(settings_.ceiling, 0.01f, 1.0f);
    // 0.003 s at 48000 Hz is 144 frames, a latency of 143; the floor of 1 keeps the modulo and the
    // average defined.
    window_ = std::max(1, static_cast<int>(std::lround(settings_.lookahead * sampleRate)));
    releaseStep_ = 1.0f - engine::portable::exp(-1.0f / (std::max(settings_.release, 1e-4f) *
                                                         static_cast<float>(sampleRate)));
    delay_.assign(static_cast<size_t>(std::max(window_ - 1, 1)) * 2, 0.0f);
    // One spare slot, because next adds the new entry before it drops an expired one.
    lows_.resize(static_cast<size_t>(window_) + 1);
    held_.assign(static_cast<size_t>(window_), 1.0f);
    heldSum_ = window_;
}

float Limiter::next(float need) {
    const int capacity = static_cast<int>(lows_.size());
    auto at = [&](int i) -> Need& { return lows_[static_cast<size_t>(i % capacity)]; };
    while (lowsCount_ > 0 && at(lowsFront_ + lowsCount_ - 1).gain >= need) --lowsCount_;
    // Entries with an equal or higher gain are gone by now: the new one outlasts them and is at
    // least as strict.
    at(lowsFront_ + lowsCount_) = Need{frame_, need};
    ++lowsCount_;
    while (at(lowsFront_).frame <= frame_ - window_) {
        lowsFront_ = (lowsFront_ + 1) % capacity;
        --lowsCount_;
    }
    const float low = at(lowsFront_).gain;
    // Falls to the minimum at once, but rises by a fraction of the distance to 1.
    envelope_ = std::min(low, envelope_ + (1.0f - envelope_) * releaseStep_);
    float& slot = held_[static_cast<size_t>(heldAt_)];
    heldSum_ += envelope_ - slot;
    slot = envelope_;
    heldAt_ = (heldAt_ + 1) % window_;
    ++frame_;
    return static_cast<float>(heldSum_ / window_);
}

void Limiter::process(float* samples, int64_t frames) {
    const float ceiling = settings_.ceiling;
    const int delay = window_ - 1;
    for (int64_t i = 0; i < frames; ++i) {
        float* s = samples + i * 2;
        // A NaN would slip past the ceiling comparison, and an infinity would drive the needed
        // gain to 0.
        float left = std::isfinite(s[0]) ? s[0] : 0.0f;
        float right = std::isfinite(s[1]) ? s[1] : 0.0f;
        const float peak = std::max(std::abs(left), std::abs(right));
        meter_.peakIn = std::max(meter_.peakIn, peak);
        const float gain = next(peak > ceiling ? ceiling / peak : 1.0f);
        if (delay > 0) {
            float* d = delay_.data() + static_cast<size_t>(delayAt_) * 2;
            // The swap stores the new frame and takes out the one put there delay frames ago, or
            // the initial silence.
            std::swap(left, d[0]);
            std::swap(right, d[1]);
            delayAt_ = (delayAt_ + 1) % delay;
        }
        // The average can sit a rounding error above the need: the clamp only takes that off.
        s[0] = std::clamp(left * gain, -ceiling, ceiling);
        s[1] = std::clamp(right * gain, -ceiling, ceiling);
        meter_.peakOut = std::max({meter_.peakOut, std::abs(s[0]), std::abs(s[1])});
        meter_.minGain = std::min(meter_.minGain, gain);
        ++meter_.frames;
        if (gain < kAudibleCut) ++meter_.framesLimited;
    }
}

}  // namespace audio
