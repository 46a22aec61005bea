#pragma once

#include "enemies/RandomPointStrike.h"

// The golden thunder talisman "312": a strike that ends 1.2 s after launch.
class Attack312 : public RandomPointStrike {
public:
    Attack312() : RandomPointStrike(1.2f) {}
};
