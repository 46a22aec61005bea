/*
 * Reads the seven game tables in one pass at start-up. Each table is a singleton made on first
 * use, and its InitConfig rereads the file, so a second call refreshes the same objects instead of
 * making new ones.
 */
#include "foundation/config/ConfigManager.h"

#include "foundation/config/EnemyConfig.h"
#include "foundation/config/LevelDataConfig.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"

void ConfigManager::InitGameConfig() {
    LevelDataConfig::getInstance().InitConfig();
    PlayerLevelUpConfig::getInstance().InitConfig();
    WeaponPeijianConfig::getInstance().InitConfig();
    WeaponPartConfig::getInstance().InitConfig();
    WeaponConfig::getInstance().InitConfig();
    EnemyConfig::getInstance().InitConfig();
    RoleConfig::getInstance().InitConfig();
}
