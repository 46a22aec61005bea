#pragma once

#include "enemies/SeekingShell.h"

// The ice talisman "314": a seeking shell that breaks into the freezing area "314_freeze".
class Attack314Part1 : public SeekingShell {
public:
    Attack314Part1() : SeekingShell("314") {}
};
