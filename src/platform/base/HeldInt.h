#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Whole numbers of the game (health, damage, gold, experience, counts) that come from data or
// the profile are 32-bit ints. Their sums, differences, products and float roundings are worked
// out in a wider type and held at the ends of the 32-bit range instead of wrapping around
// (which in C++ is undefined, and in practice turns a fortune of gold into a debt).
namespace engine {

inline constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

constexpr int32_t holdInt(int64_t value) {
    return value > kIntMax ? kIntMax : value < kIntMin ? kIntMin : static_cast<int32_t>(value);
}

constexpr int32_t addHeld(int32_t a, int32_t b) {
    return holdInt(static_cast<int64_t>(a) + b);
}

constexpr int32_t subtractHeld(int32_t a, int32_t b) {
    return holdInt(static_cast<int64_t>(a) - b);
}

constexpr int32_t multiplyHeld(int32_t a, int32_t b) {
    return holdInt(static_cast<int64_t>(a) * b);
}

// A float rounded to a whole number and held in range; NaN (0 x infinity) counts as 0.
inline int32_t floatHeld(float rounded) {
    if (std::isnan(rounded)) return 0;
    // 2^31 is the least float above the range; every float below it converts exactly.
    if (rounded >= 2147483648.0f) return kIntMax;
    if (rounded < -2147483648.0f) return kIntMin;
    return static_cast<int32_t>(rounded);
}

inline int32_t ceilHeld(float value) {
    return floatHeld(std::ceil(value));
}

// Drops the fraction, towards zero.
inline int32_t truncHeld(float value) {
    return floatHeld(std::trunc(value));
}

}  // namespace engine
