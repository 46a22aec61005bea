// Script commands that report the game's state: dump, trace events, screenshot.
#include <iostream>
#include <string>

#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/StateDump.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Error.h"

// The handlers capture nothing and reach the game through the call they are given. They answer by
// setting call.output and report failure by throwing engine::Error. Both "trace events" and
// "screenshot" read args[0] directly, so the argument must be there before they run.
void registerDumpCommands(ScriptCommands& commands) {
    commands.add("dump", "dump", [](ScriptCall& call) { call.output = dumpState(call.game); });
    commands.add("trace events", "trace events on|off", [](ScriptCall& call) {
        const std::string& state = call.args[0];
        // The trace callback belongs to EventUtil, not to this call, so it stays in place for
        // later commands until "off" replaces it with an empty one. It captures nothing, so it
        // holds no reference to the finished call.
        if (state == "on") {
            // Event lines go straight to standard output, between the commands' own lines.
            EventUtil::setTrace([](std::string_view eventType, const Boxed& payload) {
                std::cout << EventUtil::traceLine(eventType, payload) << '\n';
            });
        } else if (state == "off") {
            EventUtil::setTrace({});
        } else {
            throw engine::Error("usage: trace events on|off");
        }
    });
    commands.add("screenshot", "screenshot FILE", [](ScriptCall& call) {
        // Game::screenshot reports failure as text, with an empty string for success; the text is
        // rethrown so that it fails the command as other errors do.
        std::string error = call.game.screenshot(call.args[0]);
        if (!error.empty()) throw engine::Error(error);
    });
}
