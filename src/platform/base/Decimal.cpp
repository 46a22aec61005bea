#include "platform/base/Decimal.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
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
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
#endif
}

}  // namespace engine
