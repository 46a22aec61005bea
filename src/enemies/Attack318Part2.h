#pragma once

#include "enemies/ShellArea.h"

// The poison area "318_du": for 2 s it hits each enemy it touches once with every effect
// fitted to "318", and each hit heals the player by 1.
class Attack318Part2 : public ShellArea {
public:
    Attack318Part2() : ShellArea(2) {}
};
