#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

namespace backends {

// Turns SDL events into the game's input events. Positions become output pixels: mouse
// positions come in window points (a high-density display has more pixels than points),
// touches as fractions of the window. The mouse is pointer 0, a finger is pointer id + 1.
// Gamepad left stick: axis 0 = x (right positive), axis 1 = y (down positive, as SDL reports
// it), value -1..1, no dead zone (the joystick control applies its own); an unplugged pad
// centres both axes.
class EventTranslator {
public:
    // The window's size in points and its drawable size in pixels.
    void setWindowSize(engine::Vec2 points, engine::Vec2 pixels);

    // Appends what the event means to the game; false when it means nothing.
    bool translate(const SDL_Event& event, std::vector<input::InputEvent>& out) const;

    // F11, or Enter with Alt held: the backend's fullscreen switch, not passed on.
    static bool isFullscreenToggle(const SDL_Event& event);

private:
    engine::Vec2 points_{1, 1};  // until the backend gives the window's sizes
    engine::Vec2 pixels_{1, 1};
};

}  // namespace backends
