#pragma once

#include <string_view>

// The names of the events on the bus; each constant reads like its value.
struct EventNamePath {
    // [int damage, vector world position of the enemy]
    static constexpr std::string_view EnemyHurtDamageTextShow = "EnemyHurtDamageTextShow";
    // int: the player's hit points after the change
    static constexpr std::string_view PlayerHpChange = "PlayerHpChange";
    // the treasure box scene object
    static constexpr std::string_view TreasureBoxDropAddTipsList = "TreasureBoxDropAddTipsList";
    // int: enemies killed so far
    static constexpr std::string_view DefeteNumUpate = "DefeteNumUpate";
    // int: gold gathered so far
    static constexpr std::string_view GetGoldUpdate = "GetGoldUpdate";
    // the treasure box scene object
    static constexpr std::string_view PickUpTreasureBoxUpdate = "PickUpTreasureBoxUpdate";
    // int: current experience
    static constexpr std::string_view PlayerExpUIUpdate = "PlayerExpUIUpdate";
    // int: experience needed for the next level
    static constexpr std::string_view LevelUpUIUpdate = "LevelUpUIUpdate";
    // bool or none: none/true opens the level-up screen for a pending level, false applies it
    static constexpr std::string_view LevelUpViewCloseUpdate = "LevelUpViewCloseUpdate";
    // [int weapon position in the order got, bool slot switches to its completed look]
    static constexpr std::string_view WeaponUpdateToUI = "WeaponUpdateToUI";
    // int: position of the new weapon
    static constexpr std::string_view WeaponGetToUI = "WeaponGetToUI";
    // none
    static constexpr std::string_view SelectLevelToFight = "SelectLevelToFight";
    // int: the player's new maximum hit points
    static constexpr std::string_view UpdateUIHpBarMax = "UpdateUIHpBarMax";
    // int: the boss's hit points at spawn
    static constexpr std::string_view InitBossHpBar = "InitBossHpBar";
    // int: the boss's hit points after the change
    static constexpr std::string_view BossHpChange = "BossHpChange";
};
