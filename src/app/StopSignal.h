#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask the running game to stop as a closed window does: the frame
// loops end, the temporary profiles and work folders of the bot, replays and balance runs are
// removed, and the process exits on its own. Installed once by main.
namespace stopsignal {

void install();
// A stop was asked for (safe to call from any thread, every frame).
bool requested();

}  // namespace stopsignal
