/*
 * Turns a value within a range into a filled part and a title. The setters for value, range and
 * title type store their argument and call refresh(), which pushes the results into children named
 * "bar" and "title"; draw() paints whichever of the two has no child. captureBarChild() must run
 * once the children exist and before the bar child is stretched, since refresh() leaves that child
 * alone until its full width is known.
 */
#include "platform/ui/GProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GTween.h"
#include "platform/ui/Painter.h"

namespace ui {
namespace {

std::string number(double v) {
    double r = std::round(v);
    // Values within a millionth of a whole number lose their decimals: 5.0000001 gives "5", while
    // 2.5 gives "2.50".
    if (std::fabs(v - r) < 1e-6) return std::to_string(static_cast<long long>(r));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

GProgressBar::GProgressBar() : GProgressBar(ObjectType::Progress) {}

GProgressBar::GProgressBar(ObjectType type) : GComponent(type) {
    titleStyle_.align = AlignH::Center;
    titleStyle_.valign = AlignV::Middle;
}

void GProgressBar::setValue(double value) {
    // Stored without clamping; ratio() does that. With a maximum of 100, a value of 120 fills the
    // bar completely but still reads "120/100".
    value_ = value;
    refresh();
}

void GProgressBar::setMin(double min) {
    min_ = min;
    refresh();
}

void GProgressBar::setMax(double max) {
    max_ = max;
    refresh();
}

void GProgressBar::setTitleType(ProgressTitle type) {
    titleType_ = type;
    refresh();
}

float GProgressBar::ratio() const {
    // An empty or reversed range counts as unfilled, which also avoids dividing by zero. Otherwise
    // value 30 in 20 to 60 gives 10 / 40 = 0.25.
    if (max_ <= min_) return 0;
    return static_cast<float>(std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0));
}

GTweener& GProgressBar::TweenValue(double value, float duration) {
    return GTween::To(static_cast<float>(value_), static_cast<float>(value), duration)
        .SetTarget(this, TweenProp::ProgressValue);
}

std::string GProgressBar::titleText() const {
    switch (titleType_) {
        case ProgressTitle::None:
            return {};
        case ProgressTitle::Percent:
            return std::to_string(static_cast<int>(std::round(ratio() * 100))) + "%";
        case ProgressTitle::ValueAndMax:
            return number(value_) + "/" + number(max_);
        case ProgressTitle::Value:
            return number(value_);
        case ProgressTitle::Max:
            return number(max_);
    }
    return {};
}

void GProgressBar::captureBarChild() {
    // The present width becomes the width at 100 %. Capturing again after a refresh at half would
    // take the halved width as the full one.
    if (GObject* bar = FindChild("bar")) barChildWidth_ = bar->width();
    refresh();
}

void GProgressBar::handleSizeChanged() {
    // The base class goes first, so the width set from the ratio has the last word.
    GComponent::handleSizeChanged();
    refresh();
}

void GProgressBar::refresh() {
    if (GObject* bar = FindChild("bar"); bar && barChildWidth_ >= 0)
        bar->setWidth(barChildWidth_ * ratio());
    // With title type None the child keeps whatever text it has.
    if (GObject* title = FindChild("title"); title && titleType_ != ProgressTitle::None)
        title->setText(titleText());
}

void GProgressBar::draw(const Painter& painter) const {
    painter.shape({0, 0, width(), height()}, look_);
    // Painted in the order track, bar, children, title, so later parts cover earlier ones.
    if (!FindChild("bar") && bar_.drawn()) {
        float w = width() * ratio();
        Look bar = bar_;
        // A rounded bar narrower than its corners would bulge out of the track.
        if (bar.shape == Shape::RoundRect) bar.radius = std::min(bar.radius, w * 0.5f);
        if (w > 0) painter.shape({0, 0, w, height()}, bar);
    }
    drawChildren(painter);
    if (titleType_ != ProgressTitle::None && !FindChild("title"))
        painter.text({0, 0, width(), height()}, titleText(), titleStyle_, titleStyle_.fontSize);
}

GObject* GProgressBar::hitTest(Vec2 local) {
    if (GObject* hit = hitTestChildren(local)) return hit;
    // A bar without a drawn track is hit through its children alone, and other touches pass
    // through it.
    return look_.drawn() && inside(local) ? this : nullptr;
}

}  // namespace ui
