#include "platform/base/Decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of the shortest round trip, as printf's "%.*e" writes them, and the exponent.
template <typename T>
void shortestDigits(T value, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buffer[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float))
            back = std::strtof(buffer, nullptr);
        else
            back = std::strtod(buffer, nullptr);
        if (back == value) break;
    }
    // buffer is "d.ddde±XX"
    digits.clear();
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits.push_back(*p);
    exponent = std::atoi(p + 1);
}

template <typename T>
std::to_chars_result format(char* first, char* last, T value) {
    std::string out;
    if (std::signbit(value)) out.push_back('-');
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += "0";
    } else {
        std::string digits;
        int exponent = 0;
        shortestDigits(std::fabs(value), digits, exponent);
        const int n = static_cast<int>(digits.size());
        // Scientific: d[.ddd]e±XX, at least two exponent digits.
        std::string scientific = digits.substr(0, 1);
        if (n > 1) scientific += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        scientific += exp;
        // Fixed: the digits placed round the point, zeros filling up to it.
        std::string fixed;
        if (exponent < 0) {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= n) {
            // A whole number: its exact digits, as printf writes them (not the shortest ones
            // padded with zeros; both are as long).
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<std::size_t>(last - first) < out.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

}  // namespace

std::from_chars_result readDecimalFallback(const char* first, const char* last, double& value) {
    // strtod reads more than from_chars: leading spaces, a '+', hexadecimal. Refuse those
    // first; the game never changes the C locale, so the decimal point is '.'.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool refused = p == last || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r');
    if (!refused && *p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
        // "0x1p3" is 0 followed by text for from_chars.
        value = first != p ? -0.0 : 0.0;
        return {p + 1, std::errc()};
    }
    if (refused) return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    // strtod says ERANGE for a subnormal result too, which is a double all the same: only a
    // number that ends as zero or infinity is out of range.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    return readDecimalFallback(first, last, value);
#endif
}

std::to_chars_result writeDecimalFallback(char* first, char* last, float value) {
    return format(first, last, value);
}

std::to_chars_result writeDecimalFallback(char* first, char* last, double value) {
    return format(first, last, value);
}

// __cpp_lib_to_chars is defined only by a library with the floating-point overloads.
std::to_chars_result writeDecimal(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return format(first, last, value);
#endif
}

std::to_chars_result writeDecimal(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return format(first, last, value);
#endif
}

}  // namespace engine
