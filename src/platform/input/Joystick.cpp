/*
 * Turns touches, keys and gamepad axes into one move vector per frame and reports it to listeners.
 * handle() only records device state: the pointer that holds the stick, base and knob positions,
 * key bits and axis values. direction() picks one source from that state; update() asks it, then
 * raises onMove or, through endMove(), onMoveEnd. moving_ ties the two signals together, so an end
 * is reported only after a move. The component joins the InputSystem when enabled and clears its
 * held state before leaving it.
 */
#include "platform/input/Joystick.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/json/Json.h"
#include "platform/render/DrawList.h"

namespace input {
namespace {

using engine::Vec2;

constexpr float kKnobShare = 0.45f;  // knob radius / base radius

// Ignores case. The unsigned char casts are needed because std::tolower is undefined for negative
// values, which bytes of non-ASCII key names can have.
bool sameName(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void circle(render::DrawList& out, Vec2 centre, float r, engine::Color fill, engine::Color line) {
    render::DrawCommand& c = out.add(render::DrawKind::Circle);
    c.rect = {centre.x - r, centre.y - r, 2 * r, 2 * r};
    c.color = fill;
    // The outline is 4% of the radius but at least one pixel: 4.4 for a radius of 110, 1 for any
    // below 25.
    c.lineWidth = std::max(1.0f, r * 0.04f);
    c.lineColor = line;
}

}  // namespace

void Joystick::setControlEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    pointerId_ = -1;  // the finger that held it now belongs to whatever switched it off
    // Reported at once, not at the next update(). The stick is already off, so a listener that
    // asks direction() gets zero.
    endMove();
}

// The flag is separate from the vector, so a script can hold the stick still with a zero vector
// and still override the devices.
void Joystick::scriptMove(Vec2 vector) {
    scripted_ = true;
    script_ = vector;
}

void Joystick::scriptRelease() {
    scripted_ = false;
    script_ = {};
}

Vec2 Joystick::direction() const {
    if (!enabled_) return {};
    if (scripted_) return script_;
    if (pointerId_ >= 0) {
        // Offset in units of the radius: a knob 50 pixels right of the base with a radius of 100
        // gives (0.5, 0).
        Vec2 d = (knob_ - base_) / pixelRadius_;
        // A resting thumb trembles: within a tenth of the radius the stick reads centred.
        if (d.sqrLength() < kTouchDeadZone * kTouchDeadZone) return {};
        return {d.x, -d.y};  // screen y grows downwards, the world's upwards
    }
    Vec2 pad = gamepadVector();
    if (pad.sqrLength() > 0) return pad;
    return keyboardVector();
}

// Opposite keys cancel out. W with D gives (1, 1), shortened to about (0.71, 0.71).
Vec2 Joystick::keyboardVector() const {
    Vec2 v{(keys_[Right] ? 1.0f : 0.0f) - (keys_[Left] ? 1.0f : 0.0f),
           (keys_[Up] ? 1.0f : 0.0f) - (keys_[Down] ? 1.0f : 0.0f)};
    return v.normalized();  // diagonals as long as straight moves
}

Vec2 Joystick::gamepadVector() const {
    Vec2 v{pad_.x, -pad_.y};  // the stick's y axis points down
    float m = v.length();
    if (m < kGamepadDeadZone) return {};
    // Rescaled so the move starts from 0 at the dead zone's edge instead of jumping: a length of
    // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Corners longer than 1 are held at 1.
    float deflection = std::min(1.0f, (m - kGamepadDeadZone) / (1 - kGamepadDeadZone));
    return v * (deflection / m);
}

bool Joystick::handle(const InputEvent& e, Vec2 screen) {
    const Vec2 design = engine::Engine::current().config().designSize;
    // The smaller scale wins: a 1000x500 design on a 2000x750 screen scales by 1.5, so 110 becomes
    // 165. Worked out at each event, so a new radius or screen size counts from the next one.
    pixelRadius_ = radius_ * std::min(screen.x / design.x, screen.y / design.y);
    if (pixelRadius_ <= 0) pixelRadius_ = radius_;
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (!enabled_ || pointerId_ >= 0 || e.position.x >= kTouchZone * screen.x) return false;
            pointerId_ = e.pointerId;
            base_ = knob_ = e.position;
            return true;
        case InputEvent::Type::PointerMove:
            // The second test matters while nothing is held: an event with id -1 would otherwise
            // match the empty pointerId_.
            if (e.pointerId != pointerId_ || pointerId_ < 0) return false;
            {
                Vec2 d = e.position - base_;
                float l = d.length();
                // With a radius of 100, a finger 300 pixels to the right leaves the knob 100 from
                // the base, in the same direction.
                knob_ = l > pixelRadius_ ? base_ + d * (pixelRadius_ / l) : e.position;
            }
            return true;
        case InputEvent::Type::PointerUp:
            if (e.pointerId != pointerId_ || pointerId_ < 0) return false;
            pointerId_ = -1;
            return true;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            // Each direction has two key names with a bit each. With W and Up both held the value
            // is 3; releasing W leaves 2, so the stick still points up.
            static const struct {
                const char* name;
                Key key;
                unsigned bit;
            } kKeys[] = {{"W", Up, 1},   {"Up", Up, 2},     {"S", Down, 1},  {"Down", Down, 2},
                         {"A", Left, 1}, {"Left", Left, 2}, {"D", Right, 1}, {"Right", Right, 2}};
            for (const auto& k : kKeys) {
                if (!sameName(e.key, k.name)) continue;
                if (e.type == InputEvent::Type::KeyDown)
                    keys_[k.key] |= k.bit;
                else
                    keys_[k.key] &= ~k.bit;
            }
            return false;
        }
        case InputEvent::Type::GamepadAxis:
            if (e.axis == 0) pad_.x = std::clamp(e.value, -1.0f, 1.0f);
            if (e.axis == 1) pad_.y = std::clamp(e.value, -1.0f, 1.0f);
            return false;
        case InputEvent::Type::FocusLost:
            releaseDevices();  // their releases will never arrive
            return false;
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::Quit:
            return false;
    }
    return false;
}

void Joystick::update() {
    Vec2 v = direction();
    if (v.sqrLength() > 0) {
        // Set before the listeners run, so one that switches the control off gets its onMoveEnd
        // straight away.
        moving_ = true;
        engine::Engine& engine = engine::Engine::current();
        onMove.each([&](auto& fn) { engine.guarded("onMove", this, [&] { fn(v); }); });
    } else {
        endMove();
    }
}

void Joystick::endMove() {
    if (!moving_) return;
    // Cleared first, so a listener that switches the control off here does not raise onMoveEnd
    // again.
    moving_ = false;
    engine::Engine& engine = engine::Engine::current();
    onMoveEnd.each([&](auto& fn) { engine.guarded("onMoveEnd", this, [&] { fn(); }); });
}

// Keeps a script move and calls no listeners.
void Joystick::releaseDevices() {
    pointerId_ = -1;
    std::fill(std::begin(keys_), std::end(keys_), 0u);
    pad_ = {};
}

void Joystick::draw(render::DrawList& out) const {
    if (!enabled_ || pointerId_ < 0) return;
    circle(out, base_, pixelRadius_, {1, 1, 1, 0.18f}, {1, 1, 1, 0.45f});
    circle(out, knob_, pixelRadius_ * kKnobShare, {1, 1, 1, 0.5f}, {1, 1, 1, 0.7f});
}

void Joystick::configure(json::RecordReader& fields) {
    fields("radius", radius_);
    // Written as a negation so that NaN is refused too.
    if (!(radius_ > 0))
        throw engine::Error(fields.context() + ": radius: expected a number above 0");
    pixelRadius_ = radius_;
}

void Joystick::onEnable() {
    engine::Engine::current().service<InputSystem>().add(*this);
}

void Joystick::onDisable() {
    // No onMoveEnd here: while a scene is torn down its listeners may already be gone.
    releaseDevices();
    scriptRelease();
    moving_ = false;
    if (auto* system = engine::Engine::current().findService<InputSystem>()) system->remove(*this);
}

}  // namespace input
