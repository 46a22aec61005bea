/*
 * Stores stereo frames as left and right pairs and sums sound into them, either wrapping or
 * dropping frames that lie outside.
 */
#include "platform/audio/StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace audio {

// A negative count gives an empty buffer. samples_ is sized from frames_, which must therefore
// stay declared first.
StereoBuffer::StereoBuffer(int64_t frames, bool wrap)
    : frames_(std::max<int64_t>(frames, 0)),
      wrap_(wrap),
      samples_(static_cast<size_t>(frames_ * 2), 0.0f) {}

void StereoBuffer::add(int64_t frame, float left, float right) {
    if (frames_ == 0) return;
    if (frame < 0 || frame >= frames_) {
        if (!wrap_) return;
        frame %= frames_;
        // The remainder keeps its sign in C++: in 100 frames, -1 becomes 99.
        if (frame < 0) frame += frames_;
    }
    size_t i = static_cast<size_t>(frame * 2);
    samples_[i] += left;
    samples_[i + 1] += right;
}

float StereoBuffer::peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

void StereoBuffer::scale(float factor) {
    for (float& s : samples_) s *= factor;
}

// Adds only the range both buffers share; nothing wraps.
void StereoBuffer::mix(const StereoBuffer& other, float gain) {
    size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

}  // namespace audio
