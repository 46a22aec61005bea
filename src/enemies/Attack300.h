#pragma once

#include "enemies/AcceleratingShot.h"

// The throwing knife "300": starts at five units a second and speeds up.
class Attack300 : public AcceleratingShot {
public:
    Attack300() : AcceleratingShot({1, 5, 6.3f}) {}
};
