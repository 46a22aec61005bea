// Script commands of input: joystick, release, key, focus.
#include <string>

#include <SDL.h>

#include "app/Game.h"
#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace {

// A held stick reports each axis from -1 to 1.
float axis(const std::string& text) {
    if (auto v = parseDecimal(text, -1, 1)) return static_cast<float>(*v);
    throw engine::Error("joystick: " + quoteCut(text) + " is not a stick axis from -1 to 1");
}

// The key's name as the window reports it ("escape" -> "Escape"); a name SDL does not know is
// a mistake in the script, not a key nobody listens to.
std::string keyName(const std::string& text) {
    // The gamepad buttons the game answers go by their own names.
    for (const char* pad : {input::InputEvent::kGamepadStart, input::InputEvent::kGamepadB})
        if (text == pad) return text;
    SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN) throw engine::Error("key: " + quoteCut(text) + " is not a key name");
    return SDL_GetKeyName(key);
}

void push(Game& game, input::InputEvent::Type type, const std::string& key = {}) {
    input::InputEvent e;
    e.type = type;
    e.key = key;
    game.engine().service<input::InputSystem>().push(e);
}

}  // namespace

void registerInputCommands(ScriptCommands& commands) {
    commands.add("joystick", "joystick X Y", [](ScriptCall& call) {
        float x = axis(call.args[0]);
        float y = axis(call.args[1]);
        call.game.moveStick({x, y});
    });
    commands.add("release", "release", [](ScriptCall& call) { call.game.releaseStick(); });
    commands.add("key", "key NAME", [](ScriptCall& call) {
        std::string name = keyName(call.args[0]);
        push(call.game, input::InputEvent::Type::KeyDown, name);
        push(call.game, input::InputEvent::Type::KeyUp, name);
    });
    commands.add("focus lost", "focus lost",
                 [](ScriptCall& call) { push(call.game, input::InputEvent::Type::FocusLost); });
    commands.add("focus gained", "focus gained",
                 [](ScriptCall& call) { push(call.game, input::InputEvent::Type::FocusGained); });
}
