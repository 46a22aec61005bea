#pragma once

// Loads the tables the game uses, at start-up.
class ConfigManager {
public:
    // LevelDataConfig, PlayerLevelUpConfig, WeaponPeijianConfig, WeaponPartConfig, WeaponConfig,
    // EnemyConfig, RoleConfig, in this order. The test table is not loaded.
    static void InitGameConfig();
};
