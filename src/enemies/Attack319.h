#pragma once

#include "enemies/AimedTimedArea.h"

// The water-dragon slash "319": 1.1 s along the launch direction.
class Attack319 : public AimedTimedArea {
public:
    Attack319() : AimedTimedArea(1.1f) {}
};
