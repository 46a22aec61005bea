#pragma once

#include "foundation/config/KeyedConfig.h"
#include "foundation/config/PeijianData.h"

// "WeaponPeijian.json": the accessory kinds by kind number ("1000" to "1007").
using WeaponPeijianConfig = KeyedConfig<PeijianData, "WeaponPeijian.json">;
