/*
 * Keeps the laid-out lines in step with the text, style and size of the object. Changes that can
 * move line breaks go through relayout, which refills lines_ and, depending on the auto-size mode,
 * also sets the object's size or a reduced font size. Colour, alignment and outline skip it,
 * because draw reads them from style_ each time.
 */
#include "platform/ui/GTextField.h"

#include "platform/render/DrawList.h"
#include "platform/ui/Painter.h"

namespace ui {

GTextField::GTextField() : GObject(ObjectType::Text) {
    relayout();
}

void GTextField::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
    recordGear(GearKind::Text);
}

void GTextField::setStyle(const TextStyle& style) {
    style_ = style;
    relayout();
}

void GTextField::setFontSize(float size) {
    style_.fontSize = size;
    relayout();
}

void GTextField::setColor(Color color) {
    style_.color = color;
    recordGear(GearKind::Color);
}

void GTextField::setAlign(AlignH align) {
    style_.align = align;
}
void GTextField::setVerticalAlign(AlignV align) {
    style_.valign = align;
}

void GTextField::setOutline(float width, Color color) {
    style_.outline = width;
    style_.outlineColor = color;
}

void GTextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    relayout();
}

void GTextField::setSingleLine(bool single) {
    singleLine_ = single;
    relayout();
}

void GTextField::handleSizeChanged() {
    // The SetSize calls in relayout can lead back here; laying_ keeps that from starting a second
    // layout inside the first.
    if (!laying_) relayout();
}

void GTextField::relayout() {
    laying_ = true;
    drawSize_ = style_.fontSize;
    switch (autoSize_) {
        case AutoSize::Both:
            layoutText(text_, drawSize_, 0, lines_);
            // At least one line high, so an empty text does not collapse to zero height.
            SetSize(lines_.width, std::max(lines_.height(), lines_.lineHeight));
            break;
        case AutoSize::Height:
            layoutText(text_, drawSize_, singleLine_ ? 0 : width(), lines_);
            SetSize(width(), std::max(lines_.height(), lines_.lineHeight));
            break;
        case AutoSize::None:
            layoutText(text_, drawSize_, singleLine_ ? 0 : width(), lines_);
            break;
        case AutoSize::Shrink: {
            layoutText(text_, drawSize_, 0, lines_);
            if (lines_.width > width() && lines_.width > 0) {
                // Text 300 wide at size 30 in a 200 wide box is drawn at size 20.
                drawSize_ = style_.fontSize * width() / lines_.width;
                layoutText(text_, drawSize_, 0, lines_);
            }
            // Measured again after the width step, so both reductions multiply: 50 high in a 40
            // high box turns size 20 into 16.
            if (lines_.height() > height() && lines_.height() > 0) {
                drawSize_ *= height() / lines_.height();
                layoutText(text_, drawSize_, 0, lines_);
            }
            break;
        }
    }
    laying_ = false;
}

void GTextField::draw(const Painter& painter) const {
    if (lines_.lines.empty()) return;
    float block = lines_.height();
    // A block of 40 in a height of 100 starts at 30 when centred; a taller block gets a negative y
    // and sticks out equally at both ends.
    float y = style_.valign == AlignV::Top      ? 0
              : style_.valign == AlignV::Middle ? (height() - block) * 0.5f
                                                : height() - block;
    for (auto& line : lines_.lines) {
        painter.text({0, y, width(), lines_.lineHeight}, line, style_, drawSize_);
        y += lines_.lineHeight;
    }
}

}  // namespace ui
