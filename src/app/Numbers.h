#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Strict readers for the numbers of options and script commands: the whole text must be the
// number, in range, or there is no value (no float-to-int cast ever sees an unchecked value).

// Frames one command or option may run; 10 million frames are 46 hours at 60 frames a second.
constexpr uint64_t kMaxFrames = 10'000'000;
// Seconds one command or option may wait for (6 million frames).
constexpr double kMaxSeconds = 100'000;

// Plain decimal digits only (no sign, spaces or exponent), within [min, max].
std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t min, uint64_t max);

// A finite decimal number ("-1", "0.25", "1e3"; not "inf", "nan" or hex), within [min, max].
std::optional<double> parseDecimal(std::string_view text, double min, double max);

// Outside text for an error message: at most 40 bytes, longer text cut with "...".
std::string cutForMessage(std::string_view text);
// The same in single quotes.
std::string quoteCut(std::string_view text);
