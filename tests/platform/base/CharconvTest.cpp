/*
 * Compares the text and number conversions of charconv::fallback with those of charconv itself, on
 * chosen edge cases and, for writing, on floats and doubles made from random bits. The generators
 * have fixed seeds, so each run sees the same numbers. Comparisons are skipped where the library
 * lacks floating-point charconv; the round trip and the short buffer need only the fallback and
 * run on every target.
 */
#include "platform/base/Charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// The fallbacks stand in for the standard library's floating-point charconv where it has none
// (the browser build's): they must give the same texts and the same values, or a save, a
// replay or an event trace would read differently on the two targets. Here they are checked
// against the library of a target that has it.
namespace {

#if defined(__cpp_lib_to_chars)
// A constant instead of an #if around the tests, so that they compile on both targets and report
// themselves as skipped.
constexpr bool kLibraryHasFloats = true;
#else
constexpr bool kLibraryHasFloats = false;
#endif

// std::bit_cast, which libc++ 13 lacks.
template <typename To, typename From>
To bitsAs(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes avoids the aliasing rules a pointer cast would break; the sizes must
    // match, or the copy would read past the end of from.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

template <typename T>
std::string fallbackText(T value) {
    char buffer[64];
    auto [end, ec] = charconv::fallback::toChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

template <typename T>
std::string libraryText(T value) {
    char buffer[64];
    auto [end, ec] = charconv::toChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

struct Parsed {
    double value;
    std::ptrdiff_t used;
    std::errc ec;
};

template <typename Read>
Parsed parse(std::string_view text, Read read) {
    // None of the texts tried below stands for this number, so a reader that writes before it
    // fails is caught.
    double value = -12345;  // an error leaves it alone
    auto [ptr, ec] = read(text.data(), text.data() + text.size(), value);
    return {value, ptr - text.data(), ec};
}

}  // namespace

TEST(Charconv, FallbackWritesWhatTheLibraryWrites) {
    if (!kLibraryHasFloats) GTEST_SKIP() << "this standard library has no floating-point to_chars";
    // Texts are compared, not numbers, so -0.0f and nan count too: as numbers -0 equals 0, and nan
    // equals nothing.
    for (float f :
         {0.0f, -0.0f, 0.1f, 3.2f, 1.0f / 3, 100.0f, 1e7f, 1.5e7f, 1e-5f, 1e20f, 123456.0f, -2.5f,
          std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_EQ(fallbackText(f), libraryText(f)) << f;
    for (double d : {0.1, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 0.3, 2.0 / 3, 1e-7, 123.456})
        EXPECT_EQ(fallbackText(d), libraryText(d)) << d;
    // Every kind of float, from their bits: exponents from denormal to huge, any mantissa.
    std::mt19937 bits(7);
    for (int i = 0; i < 200000; ++i) {
        float f = bitsAs<float>(static_cast<uint32_t>(bits()));
        // Random bits also make nans with signs and payloads, whose spelling the standard leaves
        // to the library; a plain nan is among the values above.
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

TEST(Charconv, FallbackReadsWhatTheLibraryReads) {
    if (!kLibraryHasFloats)
        GTEST_SKIP() << "this standard library has no floating-point from_chars";
    // fromChars takes float as well as double, so its bare name could not be passed to parse; the
    // lambda settles on double.
    auto fallback = [](const char* a, const char* b, double& v) {
        return charconv::fallback::fromChars(a, b, v);
    };
    auto library = [](const char* a, const char* b, double& v) {
        return charconv::fromChars(a, b, v);
    };
    // Where reading stops matters as much as the value: "1e+x" gives 1 and uses one character, as
    // its exponent has no digits, while "5e-3x" uses four. "+1" and " 1" are errors for
    // from_chars, though strtod would take both.
    for (std::string_view text :
         {"0",
          "-0",
          "3.25",
          "1e5",
          "1E-5",
          "2.",
          ".5",
          "-.5e1",
          "12abc",
          "1e",
          "1e+",
          "1e+x",
          "5e-3x",
          "+1",
          " 1",
          "",
          "-",
          ".",
          "e5",
          "inf",
          "-inf",
          "INFINITY",
          "infinit",
          "nan",
          "nan(12)x",
          "nan(",
          "0x1p3",
          "1e400",
          "-1e400",
          "1e-400",
          "4.9e-324",
          "0.000000000000000000001",
          "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000"}) {
        Parsed a = parse(text, fallback);
        Parsed b = parse(text, library);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(a.used, b.used) << text;
        // A nan is checked by its error code and length alone, since it never equals itself. The
        // sign is compared apart because -0 == 0 would hide a lost minus.
        if (b.ec == std::errc() && !std::isnan(b.value)) {
            EXPECT_EQ(a.value, b.value) << text;
            EXPECT_EQ(std::signbit(a.value), std::signbit(b.value)) << text;
        } else if (b.ec != std::errc()) {
            EXPECT_EQ(a.value, -12345) << text;  // left alone
        }
    }
}

TEST(Charconv, FallbackFloatReadsBackWhatItWrote) {
    std::mt19937 bits(11);
    for (int i = 0; i < 20000; ++i) {
        float f = bitsAs<float>(static_cast<uint32_t>(bits()));
        if (!std::isfinite(f)) continue;
        // The text need only single out one float: 0.1f is written "0.1", though its exact value
        // is slightly larger, and reading it as a float must round back to the same number.
        std::string text = fallbackText(f);
        float back = 0;
        auto [ptr, ec] =
            charconv::fallback::fromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc()) << text;
        ASSERT_EQ(ptr, text.data() + text.size()) << text;
        ASSERT_EQ(back, f) << text;
    }
}

TEST(Charconv, FallbackSaysWhenTheTextDoesNotFit) {
    // "3.25" needs four characters, one more than there is room for.
    char small[3];
    auto [ptr, ec] = charconv::fallback::toChars(small, small + sizeof small, 3.25f);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(ptr, small + sizeof small);
}
