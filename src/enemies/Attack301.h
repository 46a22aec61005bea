#pragma once

#include "enemies/LaunchPointBlast.h"

// The sky-splitting slash "301": hits begin 0.5 s after launch; its animation ends it.
class Attack301 : public LaunchPointBlast {
public:
    Attack301() : LaunchPointBlast(0.5f) {}
};
