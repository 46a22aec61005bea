#pragma once

#include "enemies/AcceleratingShot.h"

// The gold dart "317": reaches 8 units; its hits turn ordinary enemies into gold, no damage.
class Attack317 : public AcceleratingShot {
public:
    Attack317() : AcceleratingShot({1, 7, 8}) {}
};
