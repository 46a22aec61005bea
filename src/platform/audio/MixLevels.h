#pragma once

#include <cstddef>
#include <cstdint>

namespace audio {

// How loud 16-bit samples are, added up as they come: the loudest, how many sit at the 16-bit
// limits (heard as clipping) and the RMS. Levels are shares of full scale, 0..1.
class MixLevels {
public:
    void add(const int16_t* samples, size_t count);

    double peak() const { return peak_ / 32768.0; }
    double rms() const;
    int64_t fullScale() const { return fullScale_; }
    int64_t samples() const { return samples_; }

    // 20 log10 of a level, held at -180 for silence.
    static double dbfs(double level);

private:
    int peak_ = 0;
    int64_t fullScale_ = 0;
    int64_t samples_ = 0;
    double sumOfSquares_ = 0;
};

}  // namespace audio
