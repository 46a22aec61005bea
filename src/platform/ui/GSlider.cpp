/*
 * Converts a touch in root coordinates into a value between min_ and max_, and draws and hit-tests
 * a grip that overhangs the track.
 */
#include "platform/ui/GSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Painter.h"

namespace ui {

GSlider::GSlider() : GProgressBar(ObjectType::Slider) {}

void GSlider::RemoveEventListeners() {
    GProgressBar::RemoveEventListeners();
    onChanged.Clear();
}

float GSlider::gripSize() const {
    return height() * 1.4f;
}

void GSlider::dragTo(Vec2 rootPoint) {
    Vec2 local = RootToLocal(rootPoint);
    bool onGrip = std::fabs(local.x - width() * ratio()) <= gripSize() * 0.5f;
    // With changeOnClick off, a drag can begin only on the grip; once begun, it follows the
    // pointer anywhere until dragEnd.
    if (!dragging_ && !changeOnClick && !onGrip) return;
    dragging_ = true;
    // On a 200 wide slider from 0 to 50, local x 150 gives r = 0.75 and v = 37.5, or 38 with
    // wholeNumbers.
    double r = width() > 0 ? std::clamp(static_cast<double>(local.x / width()), 0.0, 1.0) : 0.0;
    double v = min_ + r * (max_ - min_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    setValue(v);
    onChanged.Call(this);
}

void GSlider::draw(const Painter& painter) const {
    GProgressBar::draw(painter);
    if (!grip_.drawn()) return;
    float g = gripSize();
    painter.shape({width() * ratio() - g * 0.5f, (height() - g) * 0.5f, g, g}, grip_);
}

GObject* GSlider::hitTest(Vec2 local) {
    float g = gripSize();
    // The grip sticks out of the track: count it, and the track, as the slider.
    bool inBand = local.x >= -g * 0.5f && local.x <= width() + g * 0.5f &&
                  local.y >= (height() - g) * 0.5f && local.y <= (height() + g) * 0.5f;
    return inBand ? this : nullptr;
}

}  // namespace ui
