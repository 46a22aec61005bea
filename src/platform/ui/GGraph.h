#pragma once

#include "platform/ui/GObject.h"

namespace ui {

// A flat shape filling its box: rectangle, rounded rectangle or ellipse, with fill and outline.
// A graph is hit wherever its shape is, even a fully transparent one (modal backgrounds);
// shape None is never hit.
class GGraph : public GObject {
public:
    GGraph();

    const Look& look() const { return look_; }
    void setLook(const Look& look) { look_ = look; }
    Color color() const { return look_.fill; }
    void setColor(Color fill);
    void DrawRect(float w, float h, float lineWidth, Color lineColor, Color fillColor);
    void DrawRoundRect(float w, float h, float radius, Color fillColor);
    void DrawEllipse(float w, float h, Color fillColor);

    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    bool hasColor() const override { return true; }
    Color colorValue() const override { return look_.fill; }
    void applyColor(Color c) override { setColor(c); }

private:
    Look look_;
};

}  // namespace ui
