#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "platform/base/BitsAs.h"
#include "platform/base/Decimal.h"

namespace engine {
namespace {

// readDecimal is std::from_chars where the library has the floating-point one and strtod
// behind checks where it does not (libc++ before 20, the browser's): both must read the same,
// and the second is tried here too. strtod says ERANGE for a subnormal number as well as for
// one that ends as zero or infinity; only those two are out of range for from_chars.
TEST(Decimal, ReadsWhatFromCharsReadsAndRefusesWhatItRefuses) {
    struct Case {
        std::string text;
        std::errc error;
        std::size_t used;  // characters read
        double value;      // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double smallest = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"0.1", std::errc(), 3, 0.1},
        {"-2.5e3", std::errc(), 6, -2500},
        {".25", std::errc(), 3, 0.25},
        {"12abc", std::errc(), 2, 12},
        {"1e", std::errc(), 1, 1},
        {"0x10", std::errc(), 1, 0},  // no hexadecimal: a 0 and then text
        {"inf", std::errc(), 3, inf},
        {"-infinity", std::errc(), 9, -inf},
        {"0.333333343", std::errc(), 11, 0.333333343},
        {"1.7976931348623157e308", std::errc(), 22, std::numeric_limits<double>::max()},
        {"1e-310", std::errc(), 6, 1e-310},
        {"-1e-310", std::errc(), 7, -1e-310},
        {"2.2250738585072011e-308", std::errc(), 23, 2.2250738585072011e-308},
        {"4.9e-324", std::errc(), 8, smallest},
        {"2.5e-324", std::errc(), 8, smallest},  // rounds up to the smallest
        {"0e-400", std::errc(), 6, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"1.7976931348623159e308", std::errc::result_out_of_range, 22, 0},
        {"2.4e-324", std::errc::result_out_of_range, 8, 0},  // rounds down to zero
        {"-1e-400", std::errc::result_out_of_range, 7, 0},
    };
    using Reader = std::from_chars_result (*)(const char*, const char*, double&);
    for (auto [name, read] : {std::pair<const char*, Reader>{"readDecimal", readDecimal},
                              std::pair<const char*, Reader>{"fallback", readDecimalFallback}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " '" + c.text + "'");
            const double untouched = 7;
            double value = untouched;
            auto [end, error] = read(c.text.data(), c.text.data() + c.text.size(), value);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.used);
            if (c.error == std::errc()) {
                EXPECT_EQ(value, c.value);
                EXPECT_EQ(std::signbit(value), std::signbit(c.value));
            } else {
                EXPECT_EQ(value, untouched) << "a number not read leaves the value as it was";
            }
        }
        double nan = 0;
        const std::string text = "nan";
        read(text.data(), text.data() + text.size(), nan);
        EXPECT_TRUE(std::isnan(nan)) << name;
    }
}

// writeDecimal is std::to_chars where the library has the floating-point one and our own
// shortest round trip where it does not (libc++ 13, the browser's): the texts must be the same,
// or an event trace, a save or a replay's final state would read differently on the two.
#if defined(__cpp_lib_to_chars)
constexpr bool kLibraryWritesFloats = true;
#else
constexpr bool kLibraryWritesFloats = false;
#endif

template <typename T>
std::string fallbackText(T value) {
    char buffer[64];
    auto [end, error] = writeDecimalFallback(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

template <typename T>
std::string libraryText(T value) {
    char buffer[64];
    auto [end, error] = writeDecimal(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

TEST(Decimal, WritesWhatToCharsWrites) {
    if (!kLibraryWritesFloats)
        GTEST_SKIP() << "this standard library has no floating-point to_chars";
    for (float f :
         {0.0f, -0.0f, 0.1f, 3.2f, 1.0f / 3, 100.0f, 1e7f, 1.5e7f, 1e-5f, 1e20f, 123456.0f, -2.5f,
          90282311680.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_EQ(fallbackText(f), libraryText(f)) << f;
    for (double d : {0.1, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 0.3, 2.0 / 3, 1e-7, 123.456})
        EXPECT_EQ(fallbackText(d), libraryText(d)) << d;
    // Every kind of number, from their bits: exponents from denormal to huge, any mantissa.
    std::mt19937 bits(7);
    for (int i = 0; i < 200000; ++i) {
        float f = bitsAs<float>(static_cast<uint32_t>(bits()));
        if (std::isnan(f)) continue;
        ASSERT_EQ(fallbackText(f), libraryText(f)) << bitsAs<uint32_t>(f);
    }
    std::mt19937_64 wide(9);
    for (int i = 0; i < 50000; ++i) {
        double d = bitsAs<double>(static_cast<uint64_t>(wide()));
        if (std::isnan(d)) continue;
        ASSERT_EQ(fallbackText(d), libraryText(d)) << bitsAs<uint64_t>(d);
    }
}

TEST(Decimal, WhatIsWrittenReadsBackAsTheSameNumber) {
    std::mt19937 bits(11);
    for (int i = 0; i < 20000; ++i) {
        float f = bitsAs<float>(static_cast<uint32_t>(bits()));
        if (!std::isfinite(f)) continue;
        std::string text = fallbackText(f);
        double back = 0;
        auto [end, error] = readDecimal(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        ASSERT_EQ(static_cast<float>(back), f) << text;
    }
}

TEST(Decimal, WritingSaysWhenTheTextDoesNotFit) {
    char small[3];
    auto [end, error] = writeDecimalFallback(small, small + sizeof small, 3.25f);
    EXPECT_EQ(error, std::errc::value_too_large);
    EXPECT_EQ(end, small + sizeof small);
}

}  // namespace
}  // namespace engine
