#pragma once

#include "enemies/AcceleratingShot.h"

// The phoenix feather "311": starts from rest and reaches 8 units from the player.
class Attack311 : public AcceleratingShot {
public:
    Attack311() : AcceleratingShot({0, 5, 8}) {}
};
