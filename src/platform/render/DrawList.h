#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

using engine::Color;
using engine::Vec2;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

enum class DrawKind { Image, Rect, RoundRect, Circle, Text, Line };
enum class Align { Start, Center, End };

// One thing to draw, in output pixels (y down). Producers (the world render pass, the UI toolkit)
// do their own transforms; backends only draw.
struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    Rect rect;           // destination before rotation
    float rotation = 0;  // degrees, clockwise on screen, about pivot
    Vec2 pivot;          // in pixels from rect's top-left
    bool flipX = false, flipY = false;
    Color color;                  // tint of an image, fill of a shape, colour of text
    bool white = false;           // draw the image as a solid silhouette in color (hit flash, rims)
    std::string image;            // Image: asset-relative path of an .svg or .png file
    float radius = 0;             // RoundRect corner radius
    float lineWidth = 0;          // shapes: outline width (0: none); Line: thickness
    Color lineColor{0, 0, 0, 1};  // shapes: outline colour
    Vec2 lineEnd;                 // Line: from rect.x, rect.y to lineEnd, drawn in color
    std::string text;             // Text: UTF-8
    float fontSize = 16;          // Text: pixel size
    float outlineWidth = 0;       // Text: outline for readability over the field
    Color outlineColor{0, 0, 0, 1};
    Align alignX = Align::Start, alignY = Align::Start;  // Text: placement inside rect
    bool clipped = false;                                // draw only inside clip
    Rect clip;
    uint64_t source = 0;  // the serial of the world renderer that made it (0: none)
};

class DrawList {
public:
    std::vector<DrawCommand> commands;
    DrawCommand& add(DrawKind kind) {
        commands.emplace_back();
        commands.back().kind = kind;
        return commands.back();
    }
    void clear() { commands.clear(); }
};

// Text measurement for layout. Without a font (no backend yet) an estimate is used; the SDL
// backend installs the real metrics of the game font.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Vec2 measure(std::string_view utf8, float fontSize) const = 0;
};
Vec2 measureText(std::string_view utf8, float fontSize);
void setTextMetrics(const TextMetrics* metrics);  // not owned; null restores the estimate

}  // namespace render
