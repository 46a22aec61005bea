#pragma once

#include <optional>

#include "platform/engine/Math.h"

namespace ui {

using engine::Color;
using engine::Vec2;

enum class ObjectType {
    Component,
    Button,
    Text,
    Loader,
    Image,
    Graph,
    Progress,
    Slider,
    Group,
    List
};
// "component", "button", "text", ... as package files and dumps write them.
const char* typeName(ObjectType type);

enum class Shape { None, Rect, RoundRect, Circle };

// A flat shape: panels, button faces, progress tracks, graphs.
struct Look {
    Shape shape = Shape::None;
    Color fill{1, 1, 1, 1};
    Color line{0, 0, 0, 1};
    float lineWidth = 0;
    float radius = 0;  // RoundRect corners
    bool drawn() const { return shape != Shape::None; }
};

enum class AlignH { Left, Center, Right };
enum class AlignV { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    AlignH align = AlignH::Left;
    AlignV valign = AlignV::Top;
    float outline = 0;  // outline width in design pixels
    Color outlineColor{0, 0, 0, 1};
};

// A named text style of a package: the members it sets, laid over the style it inherits.
struct TextStyleDef {
    std::optional<float> fontSize;
    std::optional<Color> color;
    std::optional<AlignH> align;
    std::optional<AlignV> valign;
    std::optional<float> outline;
    std::optional<Color> outlineColor;

    void applyTo(TextStyle& style) const;
    // This style laid over base (what this one sets wins).
    TextStyleDef over(const TextStyleDef& base) const;
};

// The theme: what objects look like where their package says nothing.
namespace theme {
TextStyle buttonTitle();
TextStyle barTitle();
Look buttonFace();
Look selectedButtonFace();  // check and radio buttons
Look barTrack();
Look barFill();
Look sliderGrip();
Look graph();
constexpr Vec2 kButtonSize{160, 60};  // buttons without children
constexpr Vec2 kBarSize{300, 24};     // progress bars and sliders without children
constexpr Vec2 kGraphSize{100, 100};
}  // namespace theme

// Text fields: Both grows to the text (one line per '\n'); Height wraps at the width and grows
// downwards; None wraps and keeps the size; Shrink keeps the size and shrinks the font to fit.
enum class AutoSize { None, Both, Height, Shrink };

// How a loader fits its picture into its rectangle.
enum class FillMode { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };

enum class ButtonMode { Common, Check, Radio };
enum class DownEffect { None, Dark, Scale };
enum class ProgressTitle { None, Percent, ValueAndMax, Value, Max };
enum class ListLayout { Column, Row, FlowHorizontal, FlowVertical };
enum class SelectionMode { None, Single, Multiple };
enum class ScrollDirection { Vertical, Horizontal, Both };

enum class EaseType {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
};
// Eased progress for t in [0, 1].
float ease(EaseType type, float t);

// How a child follows its parent's size changes (bit set; none = keeps its left/top distance).
namespace relation {
constexpr unsigned kRight = 1;   // keeps its distance to the parent's right edge
constexpr unsigned kCenter = 2;  // keeps its offset from the parent's horizontal centre
constexpr unsigned kWidth = 4;   // grows and shrinks with the parent's width
constexpr unsigned kBottom = 8;
constexpr unsigned kMiddle = 16;
constexpr unsigned kHeight = 32;
constexpr unsigned kFill = kWidth | kHeight;
}  // namespace relation

// Colour helpers used by drawing.
Color multiply(Color c, float alpha);
Color grayscale(Color c);

}  // namespace ui
