#pragma once

#include "foundation/config/EnemyData.h"
#include "foundation/config/KeyedConfig.h"

// "Enemy.json": the enemies by enemy id.
using EnemyConfig = KeyedConfig<EnemyData, "Enemy.json">;
