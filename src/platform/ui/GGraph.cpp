/*
 * Keeps one shape description, look_, which the Draw calls fill in together with the size; draw
 * paints it over the whole box, and hit testing reads the same shape.
 */
#include "platform/ui/GGraph.h"

#include "platform/ui/Painter.h"

namespace ui {

GGraph::GGraph() : GObject(ObjectType::Graph) {
    look_.shape = Shape::Rect;
}

void GGraph::setColor(Color fill) {
    look_.fill = fill;
    recordGear(GearKind::Color);
}

void GGraph::DrawRect(float w, float h, float lineWidth, Color lineColor, Color fillColor) {
    SetSize(w, h);
    look_ = {Shape::Rect, fillColor, lineColor, lineWidth, 0};
}

void GGraph::DrawRoundRect(float w, float h, float radius, Color fillColor) {
    SetSize(w, h);
    // No outline is drawn, but the line colour set earlier is kept in look_.
    look_ = {Shape::RoundRect, fillColor, look_.line, 0, radius};
}

void GGraph::DrawEllipse(float w, float h, Color fillColor) {
    SetSize(w, h);
    look_ = {Shape::Circle, fillColor, look_.line, 0, 0};
}

void GGraph::draw(const Painter& painter) const {
    painter.shape({0, 0, width(), height()}, look_);
}

GObject* GGraph::hitTest(Vec2 local) {
    if (look_.shape == Shape::None || !inside(local)) return nullptr;
    if (look_.shape == Shape::Circle && width() > 0 && height() > 0) {
        // Scales the ellipse to a unit circle: in a 100 x 50 box, (90, 25) gives 0.64 and hits,
        // (90, 45) gives 1.28 and misses.
        float dx = (local.x - width() * 0.5f) / (width() * 0.5f);
        float dy = (local.y - height() * 0.5f) / (height() * 0.5f);
        if (dx * dx + dy * dy > 1) return nullptr;
    }
    return this;
}

}  // namespace ui
