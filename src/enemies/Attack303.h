#pragma once

#include "enemies/LaunchPointBlast.h"

// The thorn burst "303": its animation says when hits begin (AttackDelay) and when it ends.
class Attack303 : public LaunchPointBlast {
public:
    Attack303() : LaunchPointBlast(-1) {}
};
