#pragma once

#include "enemies/AimedTimedArea.h"

// The gale slash "316": 1.5 s along the launch direction.
class Attack316 : public AimedTimedArea {
public:
    Attack316() : AimedTimedArea(1.5f) {}
};
