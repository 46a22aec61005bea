/*
 * Makes a weapon of the accelerating shot through three numbers alone.
 */
#pragma once

#include "enemies/AcceleratingShot.h"

// The wind blade "315".
class Attack315 : public AcceleratingShot {
public:
    Attack315() : AcceleratingShot({1, 5, 6.3f}) {}
};
