/*
 * Measures text for layout, through the installed TextMetrics if there is one and otherwise by
 * estimating character widths. The installed object is held by a plain pointer, so it must outlive
 * its use here or be reset to null first.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace render {
namespace {

const TextMetrics* g_metrics = nullptr;

// Latin characters about half an em wide, CJK a full em; one line.
Vec2 estimate(std::string_view s, float size) {
    float width = 0;
    float lineWidth = 0;
    int lines = 1;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            ++lines;
            ++i;
            continue;
        }
        // The lead byte gives the UTF-8 sequence length, and three bytes or more count as full
        // width. At size 20, "ab" measures 22 by 25.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        lineWidth += len >= 3 ? size : size * 0.55f;
        i += static_cast<std::size_t>(len);
    }
    width = std::max(width, lineWidth);
    return {width, size * 1.25f * static_cast<float>(lines)};
}

}  // namespace

Vec2 measureText(std::string_view utf8, float fontSize) {
    return g_metrics ? g_metrics->measure(utf8, fontSize) : estimate(utf8, fontSize);
}

void setTextMetrics(const TextMetrics* metrics) {
    g_metrics = metrics;
}

}  // namespace render
