#pragma once

#include "foundation/config/KeyedConfig.h"
#include "foundation/config/PartData.h"

// "WeaponPart.json": the weapon parts by part id.
using WeaponPartConfig = KeyedConfig<PartData, "WeaponPart.json">;
