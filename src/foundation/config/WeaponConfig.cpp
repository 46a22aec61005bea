/*
 * Loads the weapon table; callers get records they can change freely.
 */
#include "foundation/config/WeaponConfig.h"

void WeaponConfig::InitConfig() {
    table_.load();
}

WeaponData WeaponConfig::GetData(const std::string& key) {
    return table_.get(key);
}
