/*
 * Finds the pixel size of a PNG or SVG image from its bytes without decoding the picture. Bytes
 * that do not read as a PNG header are tried as SVG text, where the root tag's width and height
 * count first and its viewBox fills in what they leave open. The helpers pass views into the
 * caller's bytes rather than copies, and answer nothing for input they can't read, which ends as
 * no size at all.
 */
#include "platform/render/ImageSize.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/base/Decimal.h"

namespace engine {
namespace {

// Unlike std::isspace, this does not depend on the locale and takes negative char values.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<Vec2> pngSize(std::string_view b) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The fields read below end at byte 24: the 8-byte signature, the chunk length, its type at
    // 12, the width at 16 and the height at 20.
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSignature[i]) return std::nullopt;
    if (b.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](std::size_t at) {
        uint32_t v = 0;
        // Big-endian: bytes 0, 0, 1, 0 give 256. The cast keeps bytes above 127 from being
        // sign-extended where char is signed.
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// The root <svg ...> tag without its '<' and '>': the prolog (<?xml?>, comments, a doctype) is
// skipped; any other element first, or a tag left open, is no SVG.
std::optional<std::string_view> rootSvgTag(std::string_view b) {
    std::size_t at = 0;
    while ((at = b.find('<', at)) != std::string_view::npos) {
        std::string_view rest = b.substr(at);
        std::size_t skipTo = std::string_view::npos;
        if (rest.starts_with("<?"))
            skipTo = b.find("?>", at);
        else if (rest.starts_with("<!--"))
            skipTo = b.find("-->", at);
        else if (rest.starts_with("<!"))
            skipTo = b.find('>', at);
        else
            break;
        if (skipTo == std::string_view::npos) return std::nullopt;
        // This may land inside a closing "?>" or "-->", which does no harm, as neither holds a '<'
        // for the next search to find.
        at = skipTo + 1;
    }
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = b.substr(at);
    // The character after "<svg" must end the name, so an element such as <svgfoo> is not taken
    // for the root.
    if (!rest.starts_with("<svg") || rest.size() < 5 ||
        !(isSpace(rest[4]) || rest[4] == '>' || rest[4] == '/'))
        return std::nullopt;
    // Quotes are followed so that a '>' inside an attribute value does not end the tag.
    char quote = 0;
    for (std::size_t i = 4; i < rest.size(); ++i) {
        char c = rest[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // Starts after "<svg", so attribute() meets only attributes.
            return rest.substr(4, i - 4);
        }
    }
    return std::nullopt;
}

// The value of attribute `name` of the tag, matched as a whole name.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    std::size_t p = 0;
    // Steps over whole name="value" pairs, so text inside a value is never taken for a name, and
    // "stroke-width" does not match "width". The first match wins; a malformed attribute before it
    // ends the search with nothing.
    while (p < tag.size()) {
        while (p < tag.size() && (isSpace(tag[p]) || tag[p] == '/')) ++p;
        std::size_t nameStart = p;
        while (p < tag.size() && !isSpace(tag[p]) && tag[p] != '=') ++p;
        std::string_view attrName = tag.substr(nameStart, p - nameStart);
        while (p < tag.size() && isSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') return std::nullopt;  // not well formed
        ++p;
        while (p < tag.size() && isSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(p + 1, end - p - 1);
        if (attrName == name) return value;
        p = end + 1;
    }
    return std::nullopt;
}

// A number as SVG writes it ([sign] digits [. digits] [e [sign] digits]) at the front of `s`,
// consumed; nothing for anything else (no "inf" or "nan") or for a value out of double's range.
std::optional<double> number(std::string_view& s) {
    std::size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    std::size_t digits = 0;
    while (p < s.size() && isDigit(s[p])) ++p, ++digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && isDigit(s[p])) ++p, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // The exponent is taken only when a digit follows: "1e3" is 1000, but "2em" gives 2 and leaves
    // "em" for the caller to judge as a unit.
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (q < s.size() && isDigit(s[q])) {
            while (q < s.size() && isDigit(s[q])) ++q;
            p = q;
        }
    }
    // s is not empty here, since at least one digit was counted.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    auto [ptr, ec] = readDecimal(first, s.data() + p, v);
    // All the scanned characters must have been used; on failure s is left as it was.
    if (ec != std::errc() || ptr != s.data() + p) return std::nullopt;
    s.remove_prefix(p);
    return v;
}

// A length in pixels (96 per inch, as the rasteriser counts): a plain number or one in
// px/pt/pc/mm/cm/in; percentages, font-relative units and non-positive values say nothing.
std::optional<double> length(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // number() consumes the digits, so what is left of text is the unit. "72pt" becomes 96 pixels;
    // "10 px" says nothing, because the space stays in front of the unit.
    auto v = number(text);
    if (!v || !(*v > 0)) return std::nullopt;
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr Unit kUnits[] = {{"", 1},    {"px", 1},         {"pt", 96.0 / 72},
                                      {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                      {"in", 96}};
    for (const Unit& u : kUnits)
        if (text == u.name) return *v * u.pixels;
    return std::nullopt;
}

// The viewBox's width and height (its last two of four numbers), when both are positive.
std::optional<std::pair<double, double>> viewBox(std::string_view text) {
    double v[4];
    // Spaces and commas separate alike: "0 0 24 12" and "0,0,24,12" both give 24 by 12. The first
    // two numbers may be negative, and text after the fourth is ignored.
    for (int i = 0; i < 4; ++i) {
        while (!text.empty() && (isSpace(text.front()) || text.front() == ','))
            text.remove_prefix(1);
        auto n = number(text);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return std::pair{v[2], v[3]};
}

std::optional<std::pair<double, double>> svgSize(std::string_view b) {
    auto tag = rootSvgTag(b);
    if (!tag) return std::nullopt;
    auto attr = [&](std::string_view name) -> std::optional<double> {
        auto text = attribute(*tag, name);
        return text ? length(*text) : std::nullopt;
    };
    // A width of "100%" comes back as nothing, just like a missing one, so the viewBox decides.
    auto w = attr("width"), h = attr("height");
    if (w && h) return std::pair{*w, *h};
    auto boxText = attribute(*tag, "viewBox");
    auto box = boxText ? viewBox(*boxText) : std::nullopt;
    if (!box) return std::nullopt;
    // One side given: the other follows the viewBox's shape.
    if (w) return std::pair{*w, *w * box->second / box->first};
    // With a viewBox 200 by 100, a height of 50 gives a width of 100. viewBox() lets only positive
    // sides through, so neither division meets a zero.
    if (h) return std::pair{*h * box->first / box->second, *h};
    return box;
}

}  // namespace

std::optional<ImageSize> readImageInfo(std::string_view bytes) {
    std::optional<std::pair<double, double>> size;
    if (auto png = pngSize(bytes))
        size = std::pair<double, double>{png->x, png->y};
    else
        size = svgSize(bytes);
    if (!size) return std::nullopt;
    // Each side is clamped on its own: 0.5 becomes 1, and an image too long on one side only loses
    // its proportions.
    auto clamp = [](double v) {
        return static_cast<float>(std::clamp(v, 1.0, static_cast<double>(kMaxImageSide)));
    };
    ImageSize out;
    out.size = {clamp(size->first), clamp(size->second)};
    // Judged on the sizes before clamping, as afterwards no side exceeds the limit. A side of
    // exactly kMaxImageSide is not oversized.
    out.oversized = !(size->first <= kMaxImageSide && size->second <= kMaxImageSide);
    return out;
}

// Drops the oversized flag, so a caller that must tell a clamped size from a real one needs
// readImageInfo().
std::optional<Vec2> readImageSize(std::string_view bytes) {
    auto info = readImageInfo(bytes);
    if (!info) return std::nullopt;
    return info->size;
}

}  // namespace engine
