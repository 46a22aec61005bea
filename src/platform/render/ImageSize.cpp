#include "platform/render/ImageSize.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::optional<Vec2> pngSize(std::string_view b) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSignature[i]) return std::nullopt;
    if (b.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](std::size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// The value of attribute `name` inside the tag text, or empty.
std::string attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
        char quote = tag[p];
        std::size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(p + 1, end - p - 1));
    }
    return {};
}

// A length in user units: a plain number or one in px; percentages and other units give 0.
float length(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (!unit.empty() && unit != "px") return 0;
    return v > 0 ? v : 0;
}

std::optional<Vec2> svgSize(std::string_view b) {
    std::size_t open = b.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = b.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = b.substr(open, close - open);
    float w = length(attribute(tag, "width"));
    float h = length(attribute(tag, "height"));
    if (w > 0 && h > 0) return Vec2{w, h};
    std::string box = attribute(tag, "viewBox");
    for (char& c : box)
        if (c == ',') c = ' ';
    float v[4] = {0, 0, 0, 0};
    const char* p = box.c_str();
    for (float& f : v) {
        char* end = nullptr;
        f = std::strtof(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return Vec2{v[2], v[3]};
}

}  // namespace

std::optional<Vec2> readImageSize(std::string_view bytes) {
    if (auto png = pngSize(bytes)) return png;
    return svgSize(bytes);
}

}  // namespace engine
