// Script commands of time and frames: frames, wait, waitgame, quit.
#include <cmath>
#include <string>

#include "app/Game.h"
#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
// waitgame gives up after this many frames: the game stayed paused.
constexpr uint64_t kWaitGameFrameLimit = 36000;
// Game time is a sum of float steps; this much short of the target counts as there.
constexpr double kTimeSlack = 1e-6;

uint64_t frameCount(const ScriptCall& call, const char* command) {
    if (auto n = parseWholeNumber(call.args[0], 0, kMaxFrames)) return *n;
    throw engine::Error(std::string(command) + ": " + quoteCut(call.args[0]) +
                        " is not a whole number of frames from 0 to " + std::to_string(kMaxFrames));
}

double seconds(const ScriptCall& call, const char* command) {
    if (auto s = parseDecimal(call.args[0], 0, kMaxSeconds)) return *s;
    throw engine::Error(std::string(command) + ": " + quoteCut(call.args[0]) +
                        " is not a number of seconds from 0 to " +
                        std::to_string(static_cast<uint64_t>(kMaxSeconds)));
}

}  // namespace

void registerFrameCommands(ScriptCommands& commands) {
    commands.add("frames", "frames N",
                 [](ScriptCall& call) { call.game.runFrames(frameCount(call, "frames")); });
    // S x 60 frames, rounded up; the slack keeps "wait 1" at 60 frames despite float error.
    commands.add("wait", "wait S", [](ScriptCall& call) {
        double s = seconds(call, "wait");
        call.game.runFrames(static_cast<uint64_t>(std::ceil(s * kFramesPerSecond - 1e-9)));
    });
    commands.add("waitgame", "waitgame S", [](ScriptCall& call) {
        double s = seconds(call, "waitgame");
        engine::Engine& engine = call.game.engine();
        double target = engine.time() + s;
        for (uint64_t i = 0; i < kWaitGameFrameLimit && engine.time() < target - kTimeSlack; ++i)
            call.game.runFrames(1);
        if (engine.time() < target - kTimeSlack)
            throw engine::Error("waitgame " + cutForMessage(call.args[0]) +
                                ": game time did not advance enough in " +
                                std::to_string(kWaitGameFrameLimit) +
                                " frames (the game stayed paused)");
    });
    commands.add("quit", "quit", [](ScriptCall& call) { call.stop = true; });
}
