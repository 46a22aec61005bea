#pragma once

#include "enemies/RandomPointStrike.h"

// The green-wood talisman "313": a strike that ends 0.65 s after launch.
class Attack313 : public RandomPointStrike {
public:
    Attack313() : RandomPointStrike(0.65f) {}
};
