/*
 * Maps one SDL event at a time to zero or more game events, appended to the caller's list. Pointer
 * positions are scaled with the two window sizes stored by setWindowSize, so that call has to come
 * first and be repeated after a resize, or positions come out in the wrong scale. Translation
 * itself changes no state, which means repeats, focus changes and button presses are judged from
 * the single event and not from earlier ones.
 */
#include "platform/backends/sdl/EventTranslator.h"

#include <algorithm>

namespace backends {
namespace {

using input::InputEvent;

InputEvent of(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

void EventTranslator::setWindowSize(engine::Vec2 points, engine::Vec2 pixels) {
    // A size with a zero or negative side is ignored and the previous one kept, because translate
    // divides by points_. The two sizes are checked separately, so one may be updated while the
    // other stays.
    if (points.x > 0 && points.y > 0) points_ = points;
    if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
}

bool EventTranslator::isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    SDL_Keycode k = event.key.keysym.sym;
    return k == SDLK_F11 ||
           ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

bool EventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) const {
    // With a window 800 points wide and 1600 pixels wide, sx is 2, so a mouse at x = 100 is
    // reported at pixel 200.
    const float sx = pixels_.x / points_.x, sy = pixels_.y / points_.y;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; they are taken from the finger events.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            InputEvent e = of(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                : InputEvent::Type::PointerUp);
            e.position = {static_cast<float>(event.button.x) * sx,
                          static_cast<float>(event.button.y) * sy};
            out.push_back(e);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Moves are passed on whether or not a button is held, so a PointerMove does not imply
            // an earlier PointerDown.
            InputEvent e = of(InputEvent::Type::PointerMove);
            e.position = {static_cast<float>(event.motion.x) * sx,
                          static_cast<float>(event.motion.y) * sy};
            out.push_back(e);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            InputEvent e = of(event.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                              : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                           : InputEvent::Type::PointerMove);
            // Finger 0 becomes pointer 1, which keeps it apart from the mouse, pointer 0.
            e.pointerId = static_cast<int>(event.tfinger.fingerId) + 1;
            e.position = {event.tfinger.x * pixels_.x, event.tfinger.y * pixels_.y};
            out.push_back(e);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key; dropping the repeats leaves one KeyDown per press.
            if (event.key.repeat || isFullscreenToggle(event)) return false;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            // SDL gives an empty name for a key it has no name for, and such a key could not be
            // told apart from others by the game.
            if (!name || !*name) return false;
            InputEvent e =
                of(event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
            e.key = name;
            out.push_back(e);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? 0
                       : event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1
                                                                       : -1;
            if (axis < 0) return false;
            InputEvent e = of(InputEvent::Type::GamepadAxis);
            e.axis = axis;
            // SDL's axis range is -32768..32767, so full left divides to slightly below -1 and the
            // clamp brings it back to -1.
            e.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            out.push_back(e);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                event.cbutton.button == SDL_CONTROLLER_BUTTON_START ? InputEvent::kGamepadStart
                : event.cbutton.button == SDL_CONTROLLER_BUTTON_B   ? InputEvent::kGamepadB
                                                                    : nullptr;
            // Just these two buttons have a meaning here. They travel as key events under reserved
            // names, so the game handles them along the same path as the keyboard.
            if (!name) return false;
            InputEvent e = of(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown
                                                                     : InputEvent::Type::KeyUp);
            e.key = name;
            out.push_back(e);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad unplugged with its stick held sends no last axis event: centre the stick,
            // or the character would run on by itself.
            for (int axis : {0, 1}) {
                InputEvent e = of(InputEvent::Type::GamepadAxis);
                // No value is set, so centring relies on the value a new InputEvent starts with.
                e.axis = axis;
                out.push_back(e);
            }
            return true;
        case SDL_WINDOWEVENT:
            // Minimising a window can also take its focus away. Nothing here merges the two, so
            // receivers must accept FocusLost twice in a row.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.push_back(of(InputEvent::Type::FocusLost));
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.push_back(of(InputEvent::Type::FocusGained));
                return true;
            }
            return false;
        // A phone's app going to the background and back.
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(of(InputEvent::Type::FocusLost));
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(of(InputEvent::Type::FocusGained));
            return true;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(of(InputEvent::Type::Quit));
            return true;
        default:
            return false;
    }
}

}  // namespace backends
