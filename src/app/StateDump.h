#pragma once

#include <string>

class Game;

// The state object of the `dump` script command, as one JSON line: the frame and clocks, the
// scene, the open screens, the battle, the character, the HUD and the stored settings. The
// replay compares the final one of a recorded run with its own.
std::string dumpState(Game& game);
