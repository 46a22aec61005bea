/*
 * Loading drops converted records; a lookup converts once, then returns copies.
 */
#include "foundation/config/EnemyConfig.h"

void EnemyConfig::InitConfig() {
    table_.load();
}

EnemyData EnemyConfig::GetData(const std::string& key) {
    return table_.get(key);
}
