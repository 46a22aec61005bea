/*
 * Keeps a clamped scroll offset for an owner component and changes it by direct jumps, eased
 * animations, dragging and the glide after a drag. These movements all end in moveTo, which stores
 * the offset, tells the owner and then raises onScroll. A touch goes through beginDrag, dragMove
 * and endDrag in that order, and endDrag either hands over to tick for a snap or glide or raises
 * onScrollEnd itself.
 */
#include "platform/ui/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/PackageDefs.h"

namespace ui {

// A positive step in the definition counts as the pane's own, so a later setDefaultStep does not
// replace it.
ScrollPane::ScrollPane(GComponent& owner, const ScrollDef& def, float defaultStep)
    : owner_(&owner), direction_(def.direction), step_(def.step > 0 ? def.step : defaultStep) {
    stepSetByUser_ = def.step > 0;
    inertiaEnabled = def.inertia;
    snapToItem = def.snapToItem;
    if (def.contentSize) {
        fixedContent_ = true;
        content_ = *def.contentSize;
    }
}

float ScrollPane::viewWidth() const {
    return owner_->width();
}
float ScrollPane::viewHeight() const {
    return owner_->height();
}

float ScrollPane::contentWidth() const {
    return fixedContent_ ? content_.x : owner_->contentSizeHint().x;
}
float ScrollPane::contentHeight() const {
    return fixedContent_ ? content_.y : owner_->contentSizeHint().y;
}

void ScrollPane::setContentSize(float w, float h) {
    fixedContent_ = true;
    content_ = {w, h};
    contentChanged();
}

// Never negative: content 500 in a view of 200 gives 300, content 150 gives 0. clampPosition
// relies on this, because std::clamp needs its lower bound not to exceed the upper.
Vec2 ScrollPane::maxPosition() const {
    return {scrollsX() ? std::max(0.0f, contentWidth() - viewWidth()) : 0.0f,
            scrollsY() ? std::max(0.0f, contentHeight() - viewHeight()) : 0.0f};
}

Vec2 ScrollPane::clampPosition(Vec2 p) const {
    Vec2 m = maxPosition();
    return {std::clamp(p.x, 0.0f, m.x), std::clamp(p.y, 0.0f, m.y)};
}

void ScrollPane::SetPos(float x, float y, bool animated) {
    Vec2 target = clampPosition(owner_->adjustScrollTarget(pos_, {x, y}));
    // A new request ends any glide. The immediate path below also drops a running animation,
    // without raising onScrollEnd for it.
    inertia_ = false;
    if (animated) {
        startAnimation(target);
        return;
    }
    animating_ = false;
    moveTo(target);
}

void ScrollPane::ScrollLeft(float steps, bool animated) {
    Vec2 t = targetPosition();
    SetPos(t.x - step_ * steps, t.y, animated);
}
void ScrollPane::ScrollRight(float steps, bool animated) {
    Vec2 t = targetPosition();
    SetPos(t.x + step_ * steps, t.y, animated);
}
void ScrollPane::ScrollUp(float steps, bool animated) {
    Vec2 t = targetPosition();
    SetPos(t.x, t.y - step_ * steps, animated);
}
void ScrollPane::ScrollDown(float steps, bool animated) {
    Vec2 t = targetPosition();
    SetPos(t.x, t.y + step_ * steps, animated);
}

void ScrollPane::ScrollToView(const render::Rect& rect, bool animated, bool setFirst) {
    Vec2 t = targetPosition();
    if (scrollsX()) {
        // A rectangle wider than the view is aligned by its left edge. Otherwise the nearer edge
        // decides: with the view 100 wide at 50, a rectangle at 130 of width 40 ends at 170, past
        // 150, so the target becomes 70.
        if (setFirst || rect.x < t.x || rect.w > viewWidth())
            t.x = rect.x;
        else if (rect.x + rect.w > t.x + viewWidth())
            t.x = rect.x + rect.w - viewWidth();
    }
    if (scrollsY()) {
        if (setFirst || rect.y < t.y || rect.h > viewHeight())
            t.y = rect.y;
        else if (rect.y + rect.h > t.y + viewHeight())
            t.y = rect.y + rect.h - viewHeight();
    }
    SetPos(t.x, t.y, animated);
}

namespace {

// With the pivot as anchor, x and y give the pivot point: x 100, pivot 0.5 and width 40 put the
// left edge at 80.
render::Rect boxOf(const GObject& o) {
    float left = o.pivotAsAnchor() ? o.x() - o.pivotX() * o.width() : o.x();
    float top = o.pivotAsAnchor() ? o.y() - o.pivotY() * o.height() : o.y();
    return {left, top, o.width(), o.height()};
}

}  // namespace

void ScrollPane::ScrollToView(const GObject* child, bool animated, bool setFirst) {
    if (!child || child->parent() != owner_) return;
    ScrollToView(boxOf(*child), animated, setFirst);
}

// Partial overlap is enough, but merely touching an edge is not. It tests the position shown now,
// not the target of an animation.
bool ScrollPane::IsChildInView(const GObject* child) const {
    if (!child || child->parent() != owner_) return false;
    render::Rect r = boxOf(*child);
    float dx = r.x - pos_.x, dy = r.y - pos_.y;
    if (dx <= -r.w || dx >= viewWidth()) return false;
    if (dy <= -r.h || dy >= viewHeight()) return false;
    return true;
}

void ScrollPane::RemoveEventListeners() {
    onScroll.Clear();
    onScrollEnd.Clear();
}

void ScrollPane::moveTo(Vec2 p) {
    // An unchanged position raises no event. The new one is stored before the calls, so handlers
    // already read it.
    if (p == pos_) return;
    pos_ = p;
    owner_->handleScroll();
    onScroll.Call(owner_);
}

void ScrollPane::startAnimation(Vec2 target) {
    if (target == pos_) {
        animating_ = false;
        return;
    }
    animating_ = true;
    animFrom_ = pos_;
    animTo_ = target;
    animTime_ = 0;
    keepTicking();
}

void ScrollPane::keepTicking() {
    if (GRoot* r = GRoot::instOrNull())
        r->keepTicking(*owner_, this, [this](float dt, float) { return tick(dt); });
}

bool ScrollPane::tick(float dt) {
    if (animating_) {
        animTime_ += dt;
        float t = std::min(1.0f, animTime_ / kAnimationSeconds);
        float k = ease(EaseType::CubicOut, t);
        Vec2 p = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * k;
        // Cleared before moveTo, so an onScroll handler can start another animation; the flag is
        // then true again, onScrollEnd is held back and ticking goes on.
        if (t >= 1) animating_ = false;
        moveTo(p);
        if (!animating_) onScrollEnd.Call(owner_);
        return animating_ || inertia_;
    }
    if (inertia_) {
        Vec2 before = pos_;
        Vec2 p = clampPosition(pos_ + velocity_ * dt);
        // Exponential decay does not depend on frame length: a speed of 1000 falls to about 670
        // after 0.1 s and below 20 after about 1 s. Hitting the end of the range stops the glide
        // sooner.
        velocity_ = velocity_ * engine::portable::exp(-4.0f * dt);
        moveTo(p);
        if (velocity_.length() < 20 || pos_ == before) {
            inertia_ = false;
            onScrollEnd.Call(owner_);
        }
        return inertia_;
    }
    return false;
}

Vec2 ScrollPane::dragDelta(Vec2 rootPoint) const {
    Affine toRoot = owner_->transformToRoot();
    Vec2 d = rootPoint - dragStartPointer_;
    // Converted as a vector, so only the owner's scale and rotation matter, not its place. A
    // transform without an inverse leaves the root-space distance as it is.
    if (toRoot.invertible()) d = toRoot.inverse().applyVector(d);
    if (!scrollsX()) d.x = 0;
    if (!scrollsY()) d.y = 0;
    return d;
}

void ScrollPane::beginDrag(Vec2 rootPoint, float now) {
    pressed_ = true;
    dragging_ = false;
    animating_ = false;
    inertia_ = false;
    dragStartPointer_ = rootPoint;
    dragStartPos_ = pos_;
    lastPos_ = pos_;
    lastTime_ = now;
    velocity_ = {};
}

bool ScrollPane::dragMove(Vec2 rootPoint, float now) {
    if (!pressed_) return false;
    Vec2 d = dragDelta(rootPoint);
    if (!dragging_) {
        // Locked axes are already zero here, so a sideways move never starts a drag on a vertical
        // pane.
        if (std::fabs(d.x) < kDragThreshold && std::fabs(d.y) < kDragThreshold) return false;
        dragging_ = true;
    }
    moveTo(clampPosition(dragStartPos_ - d));
    // Skipping equal times avoids a division by zero; lastPos_ stays put, so that movement counts
    // in the next sample. The blend smooths jitter: from rest, two samples of 1000 give 700, then
    // 910.
    if (now > lastTime_) {
        Vec2 v = (pos_ - lastPos_) / (now - lastTime_);
        velocity_ = velocity_ * 0.3f + v * 0.7f;
        lastPos_ = pos_;
        lastTime_ = now;
    }
    return true;
}

void ScrollPane::endDrag() {
    bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (!wasDragging) return;
    if (snapToItem && step_ > 0) {
        // Land on a step boundary, a little ahead in the direction of the throw.
        Vec2 ahead = pos_ + velocity_ * 0.15f;
        // With step 100, position 130 and velocity 200, ahead is 160 and the pane lands on 200.
        // The clamp below can still end off a boundary at the end of the range.
        Vec2 t{scrollsX() ? std::round(ahead.x / step_) * step_ : pos_.x,
               scrollsY() ? std::round(ahead.y / step_) * step_ : pos_.y};
        startAnimation(clampPosition(t));
        // startAnimation does nothing when the pane already rests on the target, so no tick would
        // report the end.
        if (!animating_) onScrollEnd.Call(owner_);
        return;
    }
    if (inertiaEnabled && velocity_.length() > 50) {
        inertia_ = true;
        keepTicking();
        return;
    }
    onScrollEnd.Call(owner_);
}

void ScrollPane::contentChanged() {
    // During a drag the next dragMove clamps to the new range anyway.
    if (dragging_) return;
    Vec2 c = clampPosition(pos_);
    if (animating_) animTo_ = clampPosition(animTo_);
    if (!(c == pos_)) moveTo(c);
}

// The same delta on every stored position keeps their differences, so a running animation, drag or
// velocity sample carries on without a jump.
void ScrollPane::shift(Vec2 delta) {
    pos_ += delta;
    animFrom_ += delta;
    animTo_ += delta;
    dragStartPos_ += delta;
    lastPos_ += delta;
}

}  // namespace ui
