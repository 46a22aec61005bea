/*
 * Reads numbers by letting the parser run and then refusing the text unless it was used up to its
 * last character, and shortens outside text for messages without splitting a UTF-8 character.
 */
#include "app/Numbers.h"

#include <charconv>
#include <cmath>

#include "platform/base/Decimal.h"

namespace {

constexpr std::size_t kCutLimit = 40;

}  // namespace

std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t min, uint64_t max) {
    // Emptiness is tested first, since front() must not be called on an empty text.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parser stops at the first character that is no digit, so "12x" is caught by the end
    // pointer and a value too big for 64 bits by the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text, double min, double max) {
    // from_chars takes "inf" and "nan" too; the finiteness check below refuses them.
    double value = 0;
    auto [end, ec] = engine::readDecimal(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    return value;
}

std::string cutForMessage(std::string_view text) {
    if (text.size() <= kCutLimit) return std::string(text);
    // With a character in bytes 39 to 41, the cut moves from 40 back to 39 and the character is
    // left out whole.
    std::size_t cut = kCutLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    return std::string(text.substr(0, cut)) + "...";
}

std::string quoteCut(std::string_view text) {
    return "'" + cutForMessage(text) + "'";
}
