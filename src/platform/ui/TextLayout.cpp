#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/DrawList.h"

namespace ui {
namespace {

// Takes the length from the first byte alone: 0x41 gives 1, 0xC3 gives 2, 0xE5 gives 3 and 0xF0
// gives 4.
std::size_t charLength(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// Punctuation that closes what comes before it, so may not begin a line: wide (CJK) and narrow.
bool closesLine(std::string_view piece) {
    static constexpr std::string_view kClosing[] = {"。", "，", "、", "！", "？", "：", "；", "）",
                                                    "」", "』", "》", "〉", "…",  "％", "〕", "】",
                                                    "］", "｝", "”",  "’",  "～", "．", ".",  ",",
                                                    "!",  "?",  ";",  ":",  ")",  "]",  "}",  "%"};
    for (std::string_view c : kClosing)
        if (piece.substr(0, c.size()) == c) return true;
    return false;
}

// Pieces a line may break between: a run of spaces, a word, or one wide (CJK) character.
void pieces(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = std::min(charLength(c), s.size() - i);
        if (c == ' ') {
            while (i < s.size() && s[i] == ' ') ++i;
        } else if (len >= 3) {
            // A character of three or more bytes is a piece by itself, while two-byte ones such as
            // accented Latin letters stay inside their word.
            i += len;
        } else {
            while (i < s.size()) {
                unsigned char d = static_cast<unsigned char>(s[i]);
                std::size_t l = charLength(d);
                if (d == ' ' || l >= 3) break;
                i += std::min(l, s.size() - i);
            }
        }
        std::string_view piece = s.substr(start, i - start);
        // Closing punctuation never starts a line: it stays with what it closes ("加。").
        if (!out.empty() && out.back().front() != ' ' && closesLine(piece))
            out.back() = s.substr(out.back().data() - s.data(), i - (out.back().data() - s.data()));
        else
            out.push_back(piece);
    }
}

float widthOf(std::string_view s, float size) {
    return render::measureText(s, size).x;
}

void trimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

void wrapParagraph(std::string_view paragraph, float size, float maxWidth,
                   std::vector<std::string>& out) {
    // Kept between calls: a number set on a text field every hit finds the room already there.
    static std::vector<std::string_view> split;
    pieces(paragraph, split);
    std::string line;
    for (std::string_view piece : split) {
        if (line.empty() && piece.front() == ' ') continue;
        std::string candidate = line + std::string(piece);
        if (widthOf(candidate, size) <= maxWidth || piece.front() == ' ') {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            trimRight(line);
            out.push_back(std::move(line));
            line.clear();
        }
        if (widthOf(piece, size) <= maxWidth) {
            line = std::string(piece);
            continue;
        }
        // A word wider than the whole line: break it between characters, never before one that
        // closes (it overhangs the line instead).
        for (std::size_t i = 0; i < piece.size();) {
            std::size_t len =
                std::min(charLength(static_cast<unsigned char>(piece[i])), piece.size() - i);
            std::string next = line + std::string(piece.substr(i, len));
            if (!line.empty() && widthOf(next, size) > maxWidth &&
                !closesLine(piece.substr(i, len))) {
                out.push_back(std::move(line));
                line = std::string(piece.substr(i, len));
            } else {
                line = std::move(next);
            }
            i += len;
        }
    }
    trimRight(line);
    out.push_back(std::move(line));
}

}  // namespace

TextLines layoutText(std::string_view text, float fontSize, float maxWidth) {
    TextLines result;
    layoutText(text, fontSize, maxWidth, result);
    return result;
}

void layoutText(std::string_view text, float fontSize, float maxWidth, TextLines& result) {
    result.lines.clear();
    result.width = 0;
    // Set before the early return: empty text has no lines but still reports the font's line
    // height.
    result.lineHeight = render::measureText("A", fontSize).y;
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (maxWidth > 0 && !paragraph.empty())
            wrapParagraph(paragraph, fontSize, maxWidth, result.lines);
        else
            result.lines.emplace_back(paragraph);
        // Text that ends in '\n' goes round once more with an empty paragraph, so "a\n" gives two
        // lines.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    for (auto& line : result.lines) result.width = std::max(result.width, widthOf(line, fontSize));
}

}  // namespace ui
