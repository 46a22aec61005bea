#pragma once

#include "foundation/config/KeyedConfig.h"
#include "foundation/config/LevelUp.h"

// "LevelUp.json": the experience curve by player level.
using PlayerLevelUpConfig = KeyedConfig<LevelUp, "LevelUp.json">;
