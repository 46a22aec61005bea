#pragma once

#include "foundation/pools/ObjectPool.h"

// A pool of enemies: templates under "Prefab/Enemy/".
class EnemyPool : public ObjectPool {
public:
    EnemyPool() : ObjectPool("Prefab/Enemy/") {}
};
