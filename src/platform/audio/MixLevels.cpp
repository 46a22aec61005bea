#include "platform/audio/MixLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/PortableMath.h"

namespace audio {

void MixLevels::add(const int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const int a = std::abs(static_cast<int>(samples[i]));
        peak_ = std::max(peak_, a);
        if (a >= 32767) ++fullScale_;
        sumOfSquares_ += static_cast<double>(a) * a;
    }
    samples_ += static_cast<int64_t>(count);
}

double MixLevels::rms() const {
    if (samples_ == 0) return 0;
    return std::sqrt(sumOfSquares_ / static_cast<double>(samples_)) / 32768.0;
}

double MixLevels::dbfs(double level) {
    // 20 log10, through our own logarithm so that a figure reads the same on every platform.
    constexpr double kTwentyOverLnTen = 8.685889638065035;  // 20 / ln 10
    return kTwentyOverLnTen * engine::portable::log(static_cast<float>(std::max(level, 1e-9)));
}

}  // namespace audio
