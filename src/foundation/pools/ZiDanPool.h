#pragma once

#include "foundation/pools/ObjectPool.h"

// A pool of projectiles and weapon effects: templates under "Prefab/ZiDan/".
class ZiDanPool : public ObjectPool {
public:
    ZiDanPool() : ObjectPool("Prefab/ZiDan/") {}
};
