#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct TextLines {
    std::vector<std::string> lines;
    float lineHeight = 0;
    float width = 0;  // the widest line
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Breaks text into lines at '\n' and, when maxWidth > 0, wherever a line would grow wider than
// maxWidth: between words, between CJK characters, or inside a word too long for a line.
TextLines layoutText(std::string_view text, float fontSize, float maxWidth);
// The same into lines kept by the caller: their room is reused, so short texts set again and
// again allocate nothing.
void layoutText(std::string_view text, float fontSize, float maxWidth, TextLines& into);

}  // namespace ui
