/*
 * Checks that the held operations stop at kIntMin and kIntMax where plain int32_t arithmetic would
 * overflow, and that ceilHeld and truncHeld bring floats into the same range.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/base/HeldInt.h"

namespace {

using engine::kIntMax;
using engine::kIntMin;

TEST(HeldInt, SumsDifferencesAndProductsStopAtTheEndsOfTheRange) {
    struct Case {
        int32_t got, expected;
    };
    // For instance, -5 - 2147483647 is -2147483652, four below kIntMin, so it stays at kIntMin. 1
    // - kIntMin is a case of its own, because negating kIntMin already overflows 32 bits.
    const Case cases[] = {
        {engine::addHeld(2147483647, 5), kIntMax},  // the profile's gold plus a battle's
        {engine::addHeld(kIntMin, -1), kIntMin},         {engine::addHeld(-5, 3), -2},
        {engine::subtractHeld(-5, kIntMax), kIntMin},  // an enemy hit again below 0
        {engine::subtractHeld(1, kIntMin), kIntMax},     {engine::subtractHeld(10, 3), 7},
        {engine::multiplyHeld(2, 1500000000), kIntMax},  // the doubled settlement reward
        {engine::multiplyHeld(-2, 1500000000), kIntMin}, {engine::multiplyHeld(2, 250), 500},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(HeldInt, FloatsRoundIntoTheRangeAndNaNCountsAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int32_t ceil, trunc;
    };
    // Floats are 128 apart just below 2^31 and 256 apart above, so none equals kIntMax.
    // 2147483648.0f must be held before it is cast, as casting a float outside the range is
    // undefined.
    const Case cases[] = {
        {30.0000019f, 31, 30},  // 1.2 x 25 in floats
        {-2.5f, -2, -2},
        {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kIntMax, kIntMax},
        {-2147483648.0f, kIntMin, kIntMin},
        {-2147483904.0f, kIntMin, kIntMin},
        {3.4e38f, kIntMax, kIntMax},
        {inf, kIntMax, kIntMax},
        {-inf, kIntMin, kIntMin},
        {std::nanf(""), 0, 0},  // a power of infinity times a damage of 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ceilHeld(c.value), c.ceil) << c.value;
        EXPECT_EQ(engine::truncHeld(c.value), c.trunc) << c.value;
    }
}

}  // namespace
