#pragma once

#include "enemies/SeekingShell.h"

// The poison-vine dart "318": a seeking shell that breaks into the poison area "318_du". Its
// hits, and the area's, heal the player by 1 each.
class Attack318Part1 : public SeekingShell {
public:
    Attack318Part1() : SeekingShell("318") {}
};
