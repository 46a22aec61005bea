#pragma once

#include "foundation/config/KeyedConfig.h"
#include "foundation/config/WeaponData.h"

// "Weapon.json": the weapons by weapon id.
using WeaponConfig = KeyedConfig<WeaponData, "Weapon.json">;
