#pragma once

#include "foundation/pools/ObjectPool.h"

// A pool of pick-ups (treasure boxes): templates under "Prefab/Reward/".
class RewardPool : public ObjectPool {
public:
    RewardPool() : ObjectPool("Prefab/Reward/") {}
};
