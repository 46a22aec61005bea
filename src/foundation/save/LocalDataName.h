#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The keys of the settings store the game writes; each constant is named like its value.
struct LocalDataName {
    static constexpr const char* PlayerGold = "PlayerGold";
    static constexpr const char* BattleRoleId = "BattleRoleId";
    // Followed by the role id in decimal: "RoleItemCache1".
    static constexpr const char* RoleItemCache = "RoleItemCache";
    static constexpr const char* NowUnlockSuperWeapon = "NowUnlockSuperWeapon";
    static constexpr const char* SettingVolume = "SettingVolume";
    // The display switches, int slots: 1 on, 0 off; on when absent.
    static constexpr const char* SettingDamageText = "SettingDamageText";
    static constexpr const char* SettingHitFlash = "SettingHitFlash";
    static constexpr const char* SettingScreenShake = "SettingScreenShake";
    // The language chosen in the settings, a string slot: "zh" or "en"; the system's when
    // absent.
    static constexpr const char* SettingLanguage = "SettingLanguage";
};

// Stored under "NowUnlockSuperWeapon": ordinary weapon id -> super weapon ids made from it,
// each once. Kept in insertion order so the saved text is {"300":["318"]} as it was built.
using SuperWeaponUnlockMap = nlohmann::ordered_map<std::string, std::vector<std::string>>;
