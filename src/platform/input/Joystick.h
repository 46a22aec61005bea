#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Signal.h"

namespace render {
class DrawList;
}

namespace input {

// The on-screen stick ("New Joystick" in the battle scene). Every frame while it is pushed off
// centre it reports onMove with the direction scaled by the deflection (length 0..1, y up),
// and onMoveEnd once when it comes back (released, or centred). Sources, first that is active:
// a script, a press in the left part of the screen (the stick's base goes where the finger
// lands, the knob follows it within the radius; a second finger never takes it over, and the
// first tenth of the radius reads as centred), the gamepad's left stick, WASD or the arrows.
// Template field: "radius", in design pixels (the engine's design size), scaled with the screen
// as the UI is.
class Joystick : public engine::Component {
public:
    static constexpr float kTouchZone = 0.45f;  // share of the screen width that takes presses
    static constexpr float kGamepadDeadZone = 0.2f;
    static constexpr float kTouchDeadZone = 0.1f;  // share of the radius that reads as centred

    Signal<engine::Vec2> onMove;
    Signal<> onMoveEnd;

    // Off: a running move ends with onMoveEnd and input is ignored until it is on again. A
    // press is dropped; keys, the gamepad stick or a script move still held then move again.
    void setControlEnabled(bool enabled);
    bool controlEnabled() const { return enabled_; }

    // Script commands: held with that vector every frame until released.
    void scriptMove(engine::Vec2 vector);
    void scriptRelease();

    // The vector onMove reports this frame (zero when nothing pushes the stick).
    engine::Vec2 direction() const;
    bool moving() const { return moving_; }
    bool pressed() const { return pointerId_ >= 0; }
    bool pressedBy(int pointerId) const { return pointerId_ >= 0 && pointerId_ == pointerId; }

    float radius() const { return radius_; }
    void setRadius(float designPixels) { radius_ = designPixels; }

    // Fed by the InputSystem; true when the event was taken (a press that now drives the stick).
    bool handle(const InputEvent& event, engine::Vec2 screenSize);
    // Reports onMove / onMoveEnd for this frame.
    void update();
    // Base and knob, semi-transparent, in output pixels, while a finger holds the stick.
    void draw(render::DrawList& out) const;

    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    enum Key { Up, Down, Left, Right, KeyCount };
    void releaseDevices();
    void endMove();
    engine::Vec2 keyboardVector() const;
    engine::Vec2 gamepadVector() const;

    float radius_ = 110;
    float pixelRadius_ = 110;  // radius_ on the current screen
    bool enabled_ = true;
    bool moving_ = false;

    int pointerId_ = -1;  // the press that drives the stick
    engine::Vec2 base_, knob_;
    unsigned keys_[KeyCount] = {};  // bit per key name held for that direction
    engine::Vec2 pad_;
    bool scripted_ = false;
    engine::Vec2 script_;
};

}  // namespace input
