#pragma once

#include "enemies/RandomPointStrike.h"

// The thunderbolt "309": a strike that ends 0.65 s after launch.
class Attack309 : public RandomPointStrike {
public:
    Attack309() : RandomPointStrike(0.65f) {}
};
