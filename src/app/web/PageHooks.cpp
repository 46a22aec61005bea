// What the page's script may call in the running game (web/page.js): the browser test drives
// the game with script commands (state dumps, the test-only death) and reads the frame times.
// Built into the page only.
#include <emscripten.h>

#include <exception>
#include <string>

#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"

namespace {

std::string reply;  // the last answer, read by the page before the next call

}  // namespace

extern "C" {

// Runs one script command line; its output line, "error: " and the reason, or "" for none.
EMSCRIPTEN_KEEPALIVE const char* survivor_command(const char* line) {
    Game* game = Game::current();
    if (!game) return "error: the game is not running";
    ScriptCall call{*game, {}, {}, false};
    try {
        ScriptCommands::builtIn().run(ScriptDriver::split(line), call);
        reply = call.output;
    } catch (const std::exception& e) {
        reply = std::string("error: ") + e.what();
    }
    return reply.c_str();
}

// Starts (1) or stops (0) keeping the frame times; returns those kept since the last call as a
// JSON array of [simulation ms, drawing ms] pairs.
EMSCRIPTEN_KEEPALIVE const char* survivor_frame_times(int keep) {
    Game* game = Game::current();
    if (!game) return "[]";
    reply = "[";
    for (const Game::FrameTime& t : game->takeFrameTimes()) {
        if (reply.size() > 1) reply += ',';
        reply += "[" + std::to_string(t.simulationMs) + "," + std::to_string(t.drawingMs) + "]";
    }
    reply += "]";
    game->recordFrameTimes(keep != 0);
    return reply.c_str();
}
}
