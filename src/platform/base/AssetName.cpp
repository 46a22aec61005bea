/*
 * Decides whether text from data may serve as a file name or path, and words the refusal when it
 * may not. isPlain is the test of a single name, and isPath applies it to each piece between
 * slashes. The problem functions turn a failed test into a message with the offending text quoted,
 * and the require functions throw that message after the caller's own "where". No state is kept
 * and the disk is not consulted.
 */
#include "platform/base/AssetName.h"

#include "platform/base/Error.h"

namespace engine {
namespace {

constexpr const char* kRule =
    "letters, digits, '_', '-' and '.', not starting with '.', no \"..\", at most 128 "
    "characters";

bool allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool AssetName::isPlain(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength || name.front() == '.') return false;
    if (name.find("..") != name.npos) return false;
    for (char c : name)
        if (!allowed(c)) return false;
    return true;
}

bool AssetName::isPath(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathLength) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        // An empty piece fails isPlain, so a leading, trailing or doubled '/' refuses the whole
        // path: "a/" passes "a", then fails on "".
        if (!isPlain(path.substr(start, slash == path.npos ? path.npos : slash - start)))
            return false;
        if (slash == path.npos) return true;
        start = slash + 1;
    }
}

std::string AssetName::problem(std::string_view name) {
    if (isPlain(name)) return {};
    if (name.empty()) return "an empty name (" + std::string(kRule) + ")";
    return quote(name) + " is not a plain name (" + kRule + ")";
}

std::string AssetName::pathProblem(std::string_view path) {
    if (isPath(path)) return {};
    if (path.empty()) return "an empty path";
    return quote(path) +
           " is not a path inside the assets folder (plain names joined by '/': " + kRule + ")";
}

void AssetName::require(std::string_view name, const std::string& where) {
    if (std::string p = problem(name); !p.empty()) throw Error(where + ": " + p);
}

void AssetName::requirePath(std::string_view path, const std::string& where) {
    if (std::string p = pathProblem(path); !p.empty()) throw Error(where + ": " + p);
}

std::string AssetName::quote(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::size_t end = text.size();
    if (end > kShown) {
        // Steps back while the first byte left out is a continuation byte. With a two-byte
        // character at bytes 59 and 60, end goes from 60 to 59.
        end = kShown;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    std::string out = "'";
    for (char c : text.substr(0, end)) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // A control character would break the log line it is quoted in.
            constexpr const char* kHex = "0123456789abcdef";
            // A newline, byte 0x0a, comes out as the four characters \x0a.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + (end < text.size() ? "...'" : "'");
}

}  // namespace engine
