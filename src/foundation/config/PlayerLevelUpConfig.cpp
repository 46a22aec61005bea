/*
 * Loads the level table, then answers each lookup with a separate record.
 */
#include "foundation/config/PlayerLevelUpConfig.h"

void PlayerLevelUpConfig::InitConfig() {
    table_.load();
}

LevelUp PlayerLevelUpConfig::GetData(const std::string& key) {
    return table_.get(key);
}
