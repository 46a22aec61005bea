/*
 * Checks how numbers are read from text and how long text is shortened for messages. Both parsers
 * run through tables in which an empty optional means that the text must be refused, and a failing
 * row prints its text. The last test pins the cut at 40 bytes.
 */
#include "app/Numbers.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

struct WholeCase {
    const char* text;
    std::optional<uint64_t> value;
};

TEST(Numbers, WholeNumbersAreDigitsOnlyAndInRange) {
    // Leading zeros are accepted, but signs, spaces and trailing characters are refused, not
    // skipped. The rows on both sides of ten million pin kMaxFrames.
    const WholeCase cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"10000000", 10'000'000},
        {"10000001", std::nullopt},  // above the maximum
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"99999999999999999999", std::nullopt},  // beyond 64 bits
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(parseWholeNumber(c.text, 0, kMaxFrames), c.value) << "'" << c.text << "'";
    EXPECT_EQ(parseWholeNumber("0", 1, 5), std::nullopt) << "below the minimum";
    // The largest 64-bit value must still parse when the range allows it.
    EXPECT_EQ(parseWholeNumber("18446744073709551615", 0, UINT64_MAX), UINT64_MAX);
}

struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

TEST(Numbers, DecimalsAreFiniteAndInRange) {
    // "1e20" fits a double and fails only on the range, while "1e400" does not fit at all. The
    // "-0" row accepts either sign of zero, since the two compare equal.
    const DecimalCase cases[] = {
        {"0", 0.0},
        {"0.25", 0.25},
        {".5", 0.5},
        {"-1", -1.0},
        {"1e2", 100.0},
        {"-0", 0.0},
        {"1000", 1000.0},
        {"1000.5", std::nullopt},  // above the maximum
        {"-1000.5", std::nullopt},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1s", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},  // too large for a double
        {"1e20", std::nullopt},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(parseDecimal(c.text, -1000, 1000), c.value) << "'" << c.text << "'";
}

TEST(Numbers, MessagesCutLongTextOnACharacterBoundary) {
    EXPECT_EQ(quoteCut("1e20"), "'1e20'");
    std::string digits(200'000, '9');
    std::string cut = quoteCut(digits);
    // The dots stand inside the quotes and come on top of the 40 bytes kept.
    EXPECT_EQ(cut, "'" + std::string(40, '9') + "...'");

    // 39 ASCII bytes, then a two-byte letter across the 40-byte mark: the letter is left out whole.
    std::string text = std::string(39, 'a') + "\xC3\xA9" + std::string(10, 'b');
    EXPECT_EQ(cutForMessage(text), std::string(39, 'a') + "...");
}

}  // namespace
