#pragma once

#include "platform/render/DrawList.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Styles.h"

namespace ui {

class GComponent;
class GObject;
struct ScrollDef;

// Scrolling of a component's children inside its box. Positions are in the component's units:
// posX = how far the content is scrolled to the left (0 .. contentWidth - viewWidth).
// Animated scrolls, dragging and inertia run on unscaled time, so they work while paused.
class ScrollPane {
public:
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr float kDragThreshold = 8;  // design pixels before a touch becomes a drag

    ScrollPane(GComponent& owner, const ScrollDef& def, float defaultStep);

    GComponent& owner() const { return *owner_; }
    ScrollDirection direction() const { return direction_; }

    // The position shown now (it moves during an animation).
    float posX() const { return pos_.x; }
    float posY() const { return pos_.y; }
    Vec2 position() const { return pos_; }
    void setPosX(float x, bool animated = false) { SetPos(x, targetPosition().y, animated); }
    void setPosY(float y, bool animated = false) { SetPos(targetPosition().x, y, animated); }
    void SetPos(float x, float y, bool animated = false);

    float viewWidth() const;
    float viewHeight() const;
    float contentWidth() const;
    float contentHeight() const;
    // Fixes the content size; without it the content is what the children cover.
    void setContentSize(float w, float h);

    float scrollStep() const { return step_; }
    void setScrollStep(float step) {
        step_ = step;
        stepSetByUser_ = true;
    }
    bool hasOwnStep() const { return stepSetByUser_; }
    void setDefaultStep(float step) {
        if (!stepSetByUser_) step_ = step;
    }

    // Scroll by whole steps from where the pane is going (so quick repeated taps add up).
    void ScrollLeft(float steps = 1, bool animated = false);
    void ScrollRight(float steps = 1, bool animated = false);
    void ScrollUp(float steps = 1, bool animated = false);
    void ScrollDown(float steps = 1, bool animated = false);
    void ScrollTop(bool animated = false) { setPosY(0, animated); }
    void ScrollBottom(bool animated = false) { setPosY(contentHeight(), animated); }
    // Scrolls as little as needed to show the rectangle (content coordinates); setFirst puts it
    // at the top/left of the view.
    void ScrollToView(const render::Rect& rect, bool animated = false, bool setFirst = false);
    void ScrollToView(const GObject* child, bool animated = false, bool setFirst = false);
    bool IsChildInView(const GObject* child) const;

    bool isDragged() const { return dragging_; }
    bool isMoving() const { return animating_ || inertia_; }
    bool inertiaEnabled = true;
    bool snapToItem = false;

    EventListener onScroll{"onScroll"};
    EventListener onScrollEnd{"onScrollEnd"};
    void RemoveEventListeners();

    // ---- toolkit internals --------------------------------------------------------------
    void beginDrag(Vec2 rootPoint, float now);
    // True once the touch has become a drag.
    bool dragMove(Vec2 rootPoint, float now);
    void endDrag();
    bool tick(float unscaledDt);
    void contentChanged();
    // Moves position, animation and drag anchors together without events (looping lists).
    void shift(Vec2 delta);
    Vec2 maxPosition() const;

private:
    Vec2 targetPosition() const { return animating_ ? animTo_ : pos_; }
    Vec2 clampPosition(Vec2 p) const;
    Vec2 dragDelta(Vec2 rootPoint) const;
    void moveTo(Vec2 p);
    void startAnimation(Vec2 target);
    void keepTicking();
    bool scrollsX() const { return direction_ != ScrollDirection::Vertical; }
    bool scrollsY() const { return direction_ != ScrollDirection::Horizontal; }

    GComponent* owner_;
    ScrollDirection direction_;
    float step_;
    bool stepSetByUser_ = false;
    bool fixedContent_ = false;
    Vec2 content_;
    Vec2 pos_;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0;

    bool pressed_ = false, dragging_ = false;
    Vec2 dragStartPointer_, dragStartPos_;
    Vec2 lastPos_;
    float lastTime_ = 0;
    Vec2 velocity_;
    bool inertia_ = false;
};

}  // namespace ui
