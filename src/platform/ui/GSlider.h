#pragma once

#include "platform/ui/GProgressBar.h"

namespace ui {

// A progress bar the player drags: a touch anywhere on it (or on its grip) moves the value to
// the touch, and every change made by the player fires onChanged.
class GSlider : public GProgressBar {
public:
    GSlider();

    bool wholeNumbers = false;
    bool changeOnClick = true;
    const Look& gripLook() const { return grip_; }
    void setGripLook(const Look& look) { grip_ = look; }

    EventListener onChanged{"onChanged"};
    void RemoveEventListeners() override;

    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    bool capturesDrag() const override { return true; }
    void dragTo(Vec2 rootPoint) override;
    void dragEnd() override { dragging_ = false; }

private:
    float gripSize() const;
    Look grip_;
    bool dragging_ = false;
};

}  // namespace ui
