// Script commands of the UI: click, tap, drag, dump ui.
#include <string>

#include "app/Game.h"
#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "platform/base/Error.h"
#include "platform/json/Json.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/ScreenDirectory.h"
#include "platform/ui/UIDriver.h"

namespace {

// Taps far off the 1334 x 750 design area are refused (design units).
constexpr double kTapLimit = 100000;
// A drag takes at most this long.
constexpr double kMaxDragSeconds = 60;
constexpr float kDefaultDragSeconds = 0.3f;

// PATH = screen class name, then child names ("StartView/n32", "ChapterView/list/#1").
ui::GObject& resolveUiPath(const std::string& command, const std::string& path) {
    // "StartView/n32" splits into the screen "StartView" and the element path "n32". Without a
    // slash, find gives npos and substr returns the whole path as the screen name, so the open
    // view itself is the answer.
    auto slash = path.find('/');
    std::string screen = path.substr(0, slash);
    std::string where = command + " " + cutForMessage(path) + ": ";
    ui::GComponent* view = ui::ScreenDirectory::current().view(screen);
    if (!view) throw engine::Error(where + "no open screen " + quoteCut(screen));
    if (slash == std::string::npos) return *view;
    std::string error;
    ui::GObject* found = ui::UIDriver::find(*view, path.substr(slash + 1), &error);
    // The search may fail without filling in a reason; the fixed text then keeps the message from
    // ending at the colon.
    if (!found) throw engine::Error(where + (error.empty() ? "no such element" : error));
    return *found;
}

// A text parseDecimal does not accept is refused instead of being clamped. The limits are cast to
// int for the message because std::to_string of the double would print 100000.000000.
float coordinate(const char* command, const std::string& text) {
    if (auto v = parseDecimal(text, -kTapLimit, kTapLimit)) return static_cast<float>(*v);
    throw engine::Error(std::string(command) + ": " + quoteCut(text) +
                        " is not a design coordinate from -" +
                        std::to_string(static_cast<int>(kTapLimit)) + " to " +
                        std::to_string(static_cast<int>(kTapLimit)));
}

}  // namespace

// The handlers report a failure by throwing engine::Error, so whoever runs a command has to catch
// it. Only "dump ui" writes to call.output; the others succeed silently.
void registerUiCommands(ScriptCommands& commands) {
    commands.add("click", "click PATH", [](ScriptCall& call) {
        const std::string& path = call.args[0];
        ui::GObject& target = resolveUiPath("click", path);
        if (auto failure = call.game.clickUi(target))
            throw engine::Error("click " + cutForMessage(path) + ": " + *failure);
    });
    commands.add("tap", "tap X Y", [](ScriptCall& call) {
        // X and Y are both checked before the tap is sent, so a bad Y leaves the game untouched.
        float x = coordinate("tap", call.args[0]);
        float y = coordinate("tap", call.args[1]);
        call.game.tapUi({x, y});
    });
    commands.add("drag", "drag X1 Y1 X2 Y2 [S]", [](ScriptCall& call) {
        engine::Vec2 from{coordinate("drag", call.args[0]), coordinate("drag", call.args[1])};
        engine::Vec2 to{coordinate("drag", call.args[2]), coordinate("drag", call.args[3])};
        float seconds = kDefaultDragSeconds;
        // The time is the optional fifth argument: "drag 0 0 100 0 2" takes 2 seconds, "drag 0 0
        // 100 0" the default 0.3.
        if (call.args.size() > 4) {
            auto s = parseDecimal(call.args[4], 0, kMaxDragSeconds);
            if (!s)
                throw engine::Error("drag: " + quoteCut(call.args[4]) +
                                    " is not a time from 0 to " +
                                    std::to_string(static_cast<int>(kMaxDragSeconds)) + " seconds");
            seconds = static_cast<float>(*s);
        }
        call.game.dragTouch(from, to, seconds);
    });
    commands.add("dump ui", "dump ui PATH", [](ScriptCall& call) {
        const std::string& path = call.args[0];
        call.output = json::write(ui::UIDriver::dump(resolveUiPath("dump ui", path), path));
    });
}
