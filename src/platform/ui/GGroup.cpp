/*
 * Finds the members by searching the parent's children and keeps box and members in step both
 * ways: updateBounds fits the box to them, and moving the group shifts them by the same delta.
 * updating_ stops one direction from setting off the other.
 */
#include "platform/ui/GGroup.h"

#include <algorithm>
#include <limits>

#include "platform/ui/GComponent.h"

namespace ui {

GGroup::GGroup() : GObject(ObjectType::Group) {}

std::vector<GObject*> GGroup::members() const {
    std::vector<GObject*> out;
    if (!parent()) return out;
    for (auto& c : parent()->children())
        if (c->group() == this) out.push_back(c.get());
    return out;
}

void GGroup::updateBounds() {
    if (updating_) return;
    auto list = members();
    // A group without members keeps its last box.
    if (list.empty()) return;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (GObject* m : list) {
        // With the pivot as anchor, x is the pivot's place: x 50, pivot 0.5 and width 20 put the
        // left edge at 40.
        float left = m->pivotAsAnchor() ? m->x() - m->pivotX() * m->width() : m->x();
        float top = m->pivotAsAnchor() ? m->y() - m->pivotY() * m->height() : m->y();
        x0 = std::min(x0, left);
        y0 = std::min(y0, top);
        x1 = std::max(x1, left + m->width());
        y1 = std::max(y1, top + m->height());
    }
    // Taking the members' box must not move the members back.
    updating_ = true;
    SetXY(x0, y0);
    SetSize(x1 - x0, y1 - y0);
    updating_ = false;
}

void GGroup::handlePositionChanged(Vec2 delta) {
    if (updating_) return;
    updating_ = true;
    for (GObject* m : members()) m->SetXY(m->x() + delta.x, m->y() + delta.y);
    updating_ = false;
}

}  // namespace ui
