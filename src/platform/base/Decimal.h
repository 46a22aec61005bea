#pragma once

#include <charconv>

namespace engine {

// std::from_chars for a double (the general format: no leading spaces, no '+', no hex prefix,
// "inf" and "nan" taken), also where the standard library has only the whole-number one
// (LLVM's libc++ before version 20). Every library we build with reads a decimal to the
// nearest double, so the value is the same bits everywhere.
std::from_chars_result readDecimal(const char* first, const char* last, double& value);
// What readDecimal does without the library's (strtod behind checks), built everywhere so that
// its tests compare the two where the library has one.
std::from_chars_result readDecimalFallback(const char* first, const char* last, double& value);

// std::to_chars for a float or a double without a format: the shortest text that reads back as
// the same value, fixed or scientific notation, whichever is shorter (fixed on a tie), also
// where the library has only the whole-number one. The same text everywhere: a trace, a save
// and a replay's final state read the same on every target.
std::to_chars_result writeDecimal(char* first, char* last, float value);
std::to_chars_result writeDecimal(char* first, char* last, double value);
// What writeDecimal does without the library's, built everywhere so that its tests compare the
// two where the library has one.
std::to_chars_result writeDecimalFallback(char* first, char* last, float value);
std::to_chars_result writeDecimalFallback(char* first, char* last, double value);

}  // namespace engine
