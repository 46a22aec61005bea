/*
 * Loads the part table and returns single parts by value.
 */
#include "foundation/config/WeaponPartConfig.h"

void WeaponPartConfig::InitConfig() {
    table_.load();
}

PartData WeaponPartConfig::GetData(const std::string& key) {
    return table_.get(key);
}
