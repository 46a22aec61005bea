/*
 * Loads the accessory table; lookups take the kind number as text.
 */
#include "foundation/config/WeaponPeijianConfig.h"

void WeaponPeijianConfig::InitConfig() {
    table_.load();
}

PeijianData WeaponPeijianConfig::GetData(const std::string& key) {
    return table_.get(key);
}
