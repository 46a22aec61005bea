/*
 * Feeds hand-built SDL events to the translator and checks the input events that come out. Small
 * builders fill in just the SDL fields a case needs, and tables pair each event with its expected
 * result. The translator appends to a vector and returns whether it took the event, so the tests
 * check both: one event for ordinary input, two for an unplugged pad, none for input to be
 * ignored. Pointer positions depend on the window and drawing sizes, which have to be set before
 * pointer events are translated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/sdl/EventTranslator.h"

namespace {

using input::InputEvent;
using Type = input::InputEvent::Type;

// The defaults describe a real left click. Passing SDL_TOUCH_MOUSEID as the last argument makes it
// a mouse event that SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, whereas mouse positions are
// in window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
// Stick values span -32768 to 32767, the whole range of Sint16.
SDL_Event axis(Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The expected values include the fields an event does not use, which must stay at zero or empty;
// a key press, for example, carries pointer 0 and position (0, 0). Pad buttons arrive as key
// events under the InputEvent names for them, and both going to the background and being minimised
// count as losing focus.
TEST(EventTranslatorTest, TranslatesWhatTheGameListensTo) {
    struct Case {
        const char* name;
        SDL_Event event;
        Type type;
        int pointerId;
        engine::Vec2 position;
        std::string key;
        int axis;
        float value;
    };
    // A window of 667 x 375 points drawn at 1334 x 750 pixels (a high-density screen).
    const Case cases[] = {
        {"mouse down",
         mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50),
         Type::PointerDown,
         0,
         {200, 100},
         "",
         0,
         0},
        {"mouse up",
         mouseButton(SDL_MOUSEBUTTONUP, 10, 20),
         Type::PointerUp,
         0,
         {20, 40},
         "",
         0,
         0},
        {"mouse move", mouseMotion(300, 200), Type::PointerMove, 0, {600, 400}, "", 0, 0},
        {"finger down",
         finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f),
         Type::PointerDown,
         1,
         {667, 187.5f},
         "",
         0,
         0},
        {"second finger",
         finger(SDL_FINGERMOTION, 3, 1, 1),
         Type::PointerMove,
         4,
         {1334, 750},
         "",
         0,
         0},
        {"finger up", finger(SDL_FINGERUP, 3, 0, 0), Type::PointerUp, 4, {0, 0}, "", 0, 0},
        {"key", key(SDL_KEYDOWN, SDLK_w), Type::KeyDown, 0, {}, "W", 0, 0},
        {"key up", key(SDL_KEYUP, SDLK_ESCAPE), Type::KeyUp, 0, {}, "Escape", 0, 0},
        {"space", key(SDL_KEYDOWN, SDLK_SPACE), Type::KeyDown, 0, {}, "Space", 0, 0},
        {"stick x", axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Type::GamepadAxis, 0, {}, "", 0, 1},
        {"stick y", axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), Type::GamepadAxis, 0, {}, "", 1, -1},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Type::FocusLost, 0, {}, "", 0, 0},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), Type::FocusGained, 0, {}, "", 0, 0},
        {"to background", plain(SDL_APP_WILLENTERBACKGROUND), Type::FocusLost, 0, {}, "", 0, 0},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), Type::FocusLost, 0, {}, "", 0, 0},
        {"pad start",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         Type::KeyDown,
         0,
         {},
         InputEvent::kGamepadStart,
         0,
         0},
        {"pad b up",
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
         Type::KeyUp,
         0,
         {},
         InputEvent::kGamepadB,
         0,
         0},
        {"quit", plain(SDL_QUIT), Type::Quit, 0, {}, "", 0, 0},
    };
    backends::EventTranslator t;
    // Window size in points first, then the drawing size in pixels; their ratio is what scales the
    // mouse.
    t.setWindowSize({667, 375}, {1334, 750});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<InputEvent> out;
        // These two stop the test on failure, because the checks below read out[0].
        ASSERT_TRUE(t.translate(k.event, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, k.type);
        EXPECT_EQ(out[0].pointerId, k.pointerId);
        EXPECT_FLOAT_EQ(out[0].position.x, k.position.x);
        EXPECT_FLOAT_EQ(out[0].position.y, k.position.y);
        EXPECT_EQ(out[0].key, k.key);
        EXPECT_EQ(out[0].axis, k.axis);
        EXPECT_FLOAT_EQ(out[0].value, k.value);
    }
}

// Otherwise a stick held while its pad is unplugged keeps the character running.
TEST(EventTranslatorTest, UnpluggedGamepadCentresTheStick) {
    backends::EventTranslator t;
    std::vector<InputEvent> out;
    // No axis event comes from a pad that has gone, so its removal alone has to produce the two
    // zero values, first x (axis 0) and then y (axis 1).
    ASSERT_TRUE(t.translate(plain(SDL_CONTROLLERDEVICEREMOVED), out));
    ASSERT_EQ(out.size(), 2u);
    for (int axis : {0, 1}) {
        EXPECT_EQ(out[static_cast<std::size_t>(axis)].type, Type::GamepadAxis);
        EXPECT_EQ(out[static_cast<std::size_t>(axis)].axis, axis);
        EXPECT_EQ(out[static_cast<std::size_t>(axis)].value, 0);
    }
}

TEST(EventTranslatorTest, IgnoresEventsThatMeanNothingToTheGame) {
    // A touch already arrives as a finger event, so the mouse event SDL makes from it would count
    // the same press twice. Repeats of a held key are dropped, leaving one KeyDown per press. The
    // right stick must not be mistaken for the left one, which has axes 0 and 1.
    const std::pair<const char*, SDL_Event> cases[] = {
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)},
        {"mouse made from a touch",
         mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"motion made from a touch", mouseMotion(1, 1, SDL_TOUCH_MOUSEID)},
        {"key repeat", key(SDL_KEYDOWN, SDLK_w, 0, 1)},
        {"F11", key(SDL_KEYDOWN, SDLK_F11)},
        {"Alt+Enter", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)},
        {"right stick", axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000)},
        {"window moved", window(SDL_WINDOWEVENT_MOVED)},
        {"pad a", button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
    };
    // No window size is set here, since none of these events should get as far as having a
    // position worked out.
    backends::EventTranslator t;
    for (const auto& [name, event] : cases) {
        std::vector<InputEvent> out;
        EXPECT_FALSE(t.translate(event, out)) << name;
        EXPECT_TRUE(out.empty()) << name;
    }
    // The toggle keys refused above are recognised here instead, so they change the window mode
    // without also reaching the game as key presses. Either Alt key works with Enter, while Enter
    // alone stays an ordinary key.
    EXPECT_TRUE(backends::EventTranslator::isFullscreenToggle(key(SDL_KEYDOWN, SDLK_F11)));
    EXPECT_TRUE(
        backends::EventTranslator::isFullscreenToggle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT)));
    EXPECT_FALSE(backends::EventTranslator::isFullscreenToggle(key(SDL_KEYDOWN, SDLK_RETURN)));
}

}  // namespace
