#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

// Interleaved stereo float samples being mixed. A looping buffer wraps what is written past its
// end round to its start, so that tails of the last notes ring into the first bar.
class StereoBuffer {
public:
    StereoBuffer(int64_t frames, bool wrap);

    int64_t frames() const { return frames_; }
    bool wraps() const { return wrap_; }
    void add(int64_t frame, float left, float right);
    float left(int64_t frame) const { return samples_[static_cast<std::size_t>(frame * 2)]; }
    float right(int64_t frame) const { return samples_[static_cast<std::size_t>(frame * 2 + 1)]; }

    float peak() const { return peak(0, frames_); }
    void scale(float factor) { scale(factor, 0, frames_); }
    void mix(const StereoBuffer& other, float gain) { mix(other, gain, 0, frames_); }
    // The same over frames [begin, end) alone: a long buffer worked through a stretch at a time.
    float peak(int64_t begin, int64_t end) const;
    void scale(float factor, int64_t begin, int64_t end);
    void mix(const StereoBuffer& other, float gain, int64_t begin, int64_t end);
    void clear(int64_t begin, int64_t end);
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    int64_t frames_;
    bool wrap_;
    std::vector<float> samples_;
};

}  // namespace audio
