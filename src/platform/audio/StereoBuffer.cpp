/*
 * Accumulates stereo samples in one interleaved array, frame n lying at indices 2n and 2n + 1, and
 * runs level passes over stretches of it. Single writes are checked, and wrapped in a looping
 * buffer. The passes clamp their range first, so a caller advancing by fixed stretches may
 * overshoot the end.
 */
#include "platform/audio/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace audio {

StereoBuffer::StereoBuffer(int64_t frames, bool wrap)
    : frames_(std::max<int64_t>(frames, 0)),
      wrap_(wrap),
      samples_(static_cast<size_t>(frames_ * 2), 0.0f) {}

void StereoBuffer::add(int64_t frame, float left, float right) {
    if (frames_ == 0) return;
    if (frame < 0 || frame >= frames_) {
        if (!wrap_) return;
        // In a loop of 100 frames, 105 lands on 5. The remainder keeps the sign of the frame, so
        // -3 stays -3 and needs the length added to reach 97.
        frame %= frames_;
        if (frame < 0) frame += frames_;
    }
    size_t i = static_cast<size_t>(frame * 2);
    samples_[i] += left;
    samples_[i + 1] += right;
}

namespace {

// The samples of frames [begin, end), held inside both lengths.
std::pair<size_t, size_t> sampleRange(int64_t begin, int64_t end, int64_t frames) {
    // The end is clamped from b upwards, so a reversed range such as [50, 20) becomes the empty
    // [50, 50).
    int64_t b = std::clamp<int64_t>(begin, 0, frames), e = std::clamp<int64_t>(end, b, frames);
    return {static_cast<size_t>(b * 2), static_cast<size_t>(e * 2)};
}

}  // namespace

float StereoBuffer::peak(int64_t begin, int64_t end) const {
    auto [b, e] = sampleRange(begin, end, frames_);
    float p = 0;
    for (size_t i = b; i < e; ++i) p = std::max(p, std::abs(samples_[i]));
    return p;
}

void StereoBuffer::scale(float factor, int64_t begin, int64_t end) {
    auto [b, e] = sampleRange(begin, end, frames_);
    for (size_t i = b; i < e; ++i) samples_[i] *= factor;
}

void StereoBuffer::mix(const StereoBuffer& other, float gain, int64_t begin, int64_t end) {
    // Buffers of unequal length are mixed over the shorter one; nothing wraps here.
    auto [b, e] = sampleRange(begin, end, std::min(frames_, other.frames_));
    for (size_t i = b; i < e; ++i) samples_[i] += other.samples_[i] * gain;
}

void StereoBuffer::clear(int64_t begin, int64_t end) {
    auto [b, e] = sampleRange(begin, end, frames_);
    std::fill(samples_.begin() + static_cast<std::ptrdiff_t>(b),
              samples_.begin() + static_cast<std::ptrdiff_t>(e), 0.0f);
}

}  // namespace audio
