/*
 * Turns floating-point numbers into text and back, through the standard library where it can and
 * through the fallbacks otherwise. To read, scanNumber marks how far the number reaches and parse
 * gives just that piece to strtof or strtod. To write, shortestDigits finds the fewest digits that
 * read back as the value, and format lays them out in both notations and copies the shorter. The
 * fallback reader relies on the C locale's decimal point being '.', since strtod follows the
 * locale and scanNumber does not.
 */
#include "platform/base/Charconv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace charconv {
namespace fallback {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The word must be in lower case, because setting bit 0x20 folds only the input. The end is tested
// before each read, so the range needs no terminating zero.
bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the longest prefix from_chars(general) reads, or first when there is none.
const char* scanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word has to be tried first, or "infinity" would end after its first three
    // letters.
    if (startsWithNoCase(p, last, "infinity")) return p + 8;
    if (startsWithNoCase(p, last, "inf")) return p + 3;
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        // "nan(chars)" is read whole, as strtod does.
        if (p != last && *p == '(') {
            // q looks ahead on its own, so an unclosed "nan(ab" still ends right after "nan".
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    // One digit on either side of the point is enough: "5." and ".5" are numbers, while "." and
    // "-" are not.
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent counts only once a digit is seen. In "2e+" p stays behind the 2, and the
        // rest is left to the caller.
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* end = scanNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    std::string text(first, end);  // strtod needs the terminating zero
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    T parsed;
    // A float is read by strtof directly, as rounding to double and then to float could end on a
    // neighbouring value.
    if constexpr (sizeof(T) == sizeof(float))
        parsed = std::strtof(text.c_str(), nullptr);
    else
        parsed = std::strtod(text.c_str(), nullptr);
    // Out of range: from_chars leaves the value alone (strtod gives infinity or zero).
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    // A subnormal result gets here even if it set ERANGE, being neither zero nor infinite.
    value = parsed;
    return {end, std::errc()};
}

// The digits of the shortest round trip, as printf's "%.*e" writes them, and the exponent.
template <typename T>
void shortestDigits(T value, std::string& digits, int& exponent) {
    // 9 digits for a float and 17 for a double are enough to tell any two values apart, so the
    // last round succeeds if no shorter one did.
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
    // The value must be finite: "inf" and "nan" have no 'e' to stop this loop, and format deals
    // with both before calling.
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits.push_back(*p);
    exponent = std::atoi(p + 1);
}

template <typename T>
std::to_chars_result format(char* first, char* last, T value) {
    std::string out;
    // The sign is taken from its bit, so negative zero gives "-0". What follows works on the
    // magnitude.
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
            // Digits "125" with exponent -3 get two zeros after the point: 0.00125.
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= n) {
            // A whole number: its exact digits, as printf writes them (not the shortest ones
            // padded with zeros; both are as long).
            char whole[400];
            // The largest double has 309 digits, which fit the buffer.
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else {
            // Digits "12345" with exponent 2 split after the third: 123.45.
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05
        // and loses.
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    // The text is built in full first, so a buffer that is too small is left untouched.
    if (static_cast<std::size_t>(last - first) < out.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    // No terminating zero is written; the returned pointer marks the end.
    return {first + out.size(), std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return format(first, last, value);
}
// The float overload matters: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::to_chars_result toChars(char* first, char* last, float value) {
    return format(first, last, value);
}

}  // namespace fallback

// __cpp_lib_to_chars is defined only by a library with the floating-point overloads.
#if defined(__cpp_lib_to_chars)
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    // The qualifier is needed, since a plain fromChars would name this very function and recurse.
    return fallback::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return fallback::fromChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return fallback::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return fallback::toChars(first, last, value);
}
#endif

}  // namespace charconv
