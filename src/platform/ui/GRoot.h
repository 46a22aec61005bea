#pragma once

#include <functional>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GTween.h"

namespace ui {

// The top of the UI: screens and toasts are its children, ordered by layer (the child index a
// screen asks for: 100 for screens, 99999 for a toast). It scales the design resolution to the
// output: scale = min(outputW / designW, outputH / designH), and its own size grows in the other
// direction, so wider screens get more design width. Everything below it works in design
// coordinates; only input events and draw commands are in output pixels.
class GRoot : public GComponent {
public:
    GRoot();
    ~GRoot() override;

    // Starts at the running engine's design size, for both the design and the output.
    // The current root (the last one created and still alive); inst() throws engine::Error when
    // there is none.
    static GRoot& inst();
    static GRoot* instOrNull();

    void SetContentScaleFactor(int designWidth, int designHeight);
    void setOutputSize(int pixelWidth, int pixelHeight);
    // Pixels along each edge of the output that the UI keeps clear of (a phone's cut-outs and
    // rounded corners): the design is fitted into what is left. None by default.
    void setSafeAreaInsets(float left, float top, float right, float bottom);
    float contentScaleFactor() const { return scale_; }
    Vec2 designSize() const { return design_; }
    Vec2 outputSize() const { return output_; }
    // Root (design) coordinates to output pixels.
    Affine pixelTransform() const {
        return Affine::translation(insetLeft_, insetTop_) * Affine::scaling(scale_, scale_);
    }

    // Pointer events in pixels. Returns true when the UI took the event (it landed on a
    // touchable object, or continues a touch that did).
    bool handle(const input::InputEvent& event);
    // Once a frame: tweens (scaled time unless unscaled was asked), transitions, scrolling.
    void update(float unscaledDt, float scaledDt);
    // Appends the UI's draw commands, in pixels.
    void render(render::DrawList& out) const;

    // Where a touch at a point lands: the topmost touchable object there, unless a modal
    // screen (GComponent::setModal) lies above it; that screen then takes the touch, and
    // target is its own touchable object at the point or null.
    struct Landing {
        GObject* target = nullptr;
        GComponent* modal = nullptr;  // the modal screen in the way, if any
        bool taken() const { return target || modal; }
    };
    Landing landingAt(Vec2 pixel) { return land(toRoot(pixel)); }
    // The object a touch at a point in pixels reaches, or null.
    GObject* hitTestPixel(Vec2 pixel) { return landingAt(pixel).target; }
    // Ends every touch without clicks (focus lost).
    void cancelTouches();

    // On the root the index is a layer: children stay sorted by it, and among equal layers the
    // one set last is on top. AddChild puts a child on top, in the highest layer in use.
    void SetChildIndex(GObject* child, int index) override;

    // Every click that lands on a button (a list item that is one counts), heard once before any
    // listener of the button runs; context.initiator is the button. What a game plays for all
    // its buttons listens here.
    EventListener onButtonClick{"onButtonClick"};

    TweenManager& tweens() { return tweens_; }
    // Runs tick(unscaledDt, scaledDt) every update while it returns true and owner lives;
    // one entry per key.
    void keepTicking(GObject& owner, const void* key, std::function<bool(float, float)> tick);
    float unscaledTime() const { return clock_; }

protected:
    void childAdded(GObject* child) override;
    void moveChildToTop(GObject* child) override;
    void handleSizeChanged() override;

private:
    struct Touch {
        int pointerId = 0;
        std::vector<Ref<GObject>> chain;  // from the object touched up to the root's child
        Ref<GObject> capture;             // a slider being dragged
        Ref<GComponent> pane;             // the nearest scrolling component
        bool dragging = false;
    };
    struct Ticker {
        Ref<GObject> owner;
        const void* key;
        std::function<bool(float, float)> tick;
    };

    void relayout();
    Vec2 toRoot(Vec2 pixel) const;
    Landing land(Vec2 rootPoint);
    Touch* findTouch(int pointerId);
    void pointerDown(const input::InputEvent& event);
    void pointerUp(Touch touch, Vec2 rootPoint, bool cancelled);
    void setPressed(Touch& touch, bool pressed);

    GRoot* previous_ = nullptr;
    Vec2 design_{1, 1};  // the running engine's design size, when there is one
    Vec2 output_{1, 1};
    float scale_ = 1;
    float insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
    float lastWidth_ = 0, lastHeight_ = 0;
    float clock_ = 0;
    std::vector<Touch> touches_;
    std::vector<Ticker> tickers_;
    TweenManager tweens_;
};

}  // namespace ui
