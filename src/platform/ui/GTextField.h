#pragma once

#include <string>

#include "platform/ui/GObject.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// Text in one font: size, colour, alignment, outline; grows with its text (AutoSize::Both) or
// wraps inside its width.
class GTextField : public GObject {
public:
    GTextField();

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    float fontSize() const { return style_.fontSize; }
    void setFontSize(float size);
    Color color() const { return style_.color; }
    void setColor(Color color);
    void setAlign(AlignH align);
    void setVerticalAlign(AlignV align);
    void setOutline(float width, Color color);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    bool singleLine() const { return singleLine_; }
    void setSingleLine(bool single);

    // Size of the laid-out text.
    float textWidth() const { return lines_.width; }
    float textHeight() const { return lines_.height(); }
    // The lines as drawn, and the size they are drawn at (below fontSize() when shrunk to fit).
    const TextLines& lines() const { return lines_; }
    float drawnFontSize() const { return drawSize_; }

    void draw(const Painter& painter) const override;
    bool hasColor() const override { return true; }
    Color colorValue() const override { return style_.color; }
    // Goes through setColor, so a colour applied from outside is recorded for gears like one set
    // directly.
    void applyColor(Color c) override { setColor(c); }

protected:
    void handleSizeChanged() override;

private:
    void relayout();

    std::string text_;
    TextStyle style_;
    AutoSize autoSize_ = AutoSize::Both;
    bool singleLine_ = false;
    // True while relayout runs, so that its own size changes do not trigger another layout.
    bool laying_ = false;
    // The font size handed to the painter: style_.fontSize, or less when AutoSize::Shrink had to
    // reduce it.
    float drawSize_ = 24;
    TextLines lines_;
};

}  // namespace ui
