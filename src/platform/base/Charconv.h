#pragma once

#include <charconv>

// std::from_chars and std::to_chars for floating point, which not every standard library has
// (the browser build's libc++ 13 has them for integers only). Where the library has them these
// are those; elsewhere the fallbacks below give the same texts and values.
namespace charconv {

// As std::from_chars with chars_format::general: an optional '-', digits with an optional
// point and exponent, or "inf", "infinity", "nan"; no leading '+' or space, no hex.
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
// As std::to_chars without a format: the shortest text that reads back as the same value, in
// fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);

// The fallbacks themselves, built on every target so that their tests compare them with the
// standard library's where it has one.
namespace fallback {
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
}  // namespace fallback

}  // namespace charconv
