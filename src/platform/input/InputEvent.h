#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace input {

// What the backends (SDL window, script driver, replay) feed into the game each frame.
// Pointer positions are output pixels; the UI maps them to design coordinates.
struct InputEvent {
    // Key names of the gamepad buttons the game answers (the others are not passed on).
    static constexpr const char* kGamepadStart = "GamepadStart";
    static constexpr const char* kGamepadB = "GamepadB";

    enum class Type {
        PointerDown,  // touch or left mouse button pressed
        PointerMove,
        PointerUp,
        KeyDown,  // key: SDL key name ("W", "Left", "Escape", "Space") or a gamepad button's
        KeyUp,
        GamepadAxis,  // axis 0 = left stick x, 1 = left stick y; value -1..1
        FocusLost,
        FocusGained,
        Quit,
    };
    Type type = Type::PointerMove;
    int pointerId = 0;      // 0 = mouse; touches have their own ids
    engine::Vec2 position;  // pixels
    std::string key;
    int axis = 0;
    float value = 0;
};

}  // namespace input
