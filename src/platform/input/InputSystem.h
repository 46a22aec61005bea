#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

namespace render {
class DrawList;
}

namespace input {

class Joystick;

// Collects the frame's input events (the backends push them) and hands them out at the start
// of the next frame: a press goes to the UI first (the hit test says whether the UI took it)
// and otherwise to a joystick; moves and releases follow their press; focus changes go to the
// UI and every joystick, keys and the gamepad to every joystick. Then each joystick reports
// its move for the frame.
class InputSystem : public engine::Service {
public:
    using UiHitTest = std::function<bool(const InputEvent&)>;
    using Observer = std::function<void(const InputEvent&)>;

    InputSystem();
    ~InputSystem() override;

    void push(const InputEvent& event);
    // Pointer and focus events, positions in output pixels; true when the UI took the event.
    void setUiHitTest(UiHitTest hitTest) { uiHitTest_ = std::move(hitTest); }
    // Sees every event before it is routed (focus, quit, keys for the screens).
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setScreenSize(engine::Vec2 pixels) { screen_ = pixels; }
    engine::Vec2 screenSize() const { return screen_; }

    // Runs in every frame's FrameStart.
    void processFrame();
    // Every active joystick's look.
    void draw(render::DrawList& out) const;

private:
    friend class Joystick;
    void add(Joystick& joystick);
    void remove(Joystick& joystick);
    Joystick* pointerOwner(int pointerId) const;

    engine::Engine& engine_;
    int hook_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<Joystick*> joysticks_;  // null where one left during processing
    UiHitTest uiHitTest_;
    Observer observer_;
    engine::Vec2 screen_{engine_.config().designSize};  // until the app gives the output size
    int depth_ = 0;
};

}  // namespace input
