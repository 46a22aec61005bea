#pragma once

#include <cstdint>
#include <optional>

#include "foundation/events/Boxed.h"
#include "foundation/events/EventName.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

// An enemy's hit that shows a damage number: traced as [damage, position, enemy, overTime]. The
// HUD merges a crowd's numbers by enemy and shows bleeding apart.
struct EnemyHit {
    int32_t damage = 0;
    engine::Vec3 position;    // the enemy's, in the world
    engine::ObjectRef enemy;  // null once it is gone
    bool overTime = false;    // a tick of bleeding rather than a blow

    Boxed boxed() const {
        return Boxed::array({Boxed(damage), Boxed(position), Boxed(enemy), Boxed(overTime)});
    }
};

// A weapon slot to redraw: traced as [slot, showComplete].
struct WeaponSlotUpdate {
    int32_t slot = 0;           // the weapon's position in the order the player got its weapons
    bool showComplete = false;  // a fully upgraded weapon's slot switches to its completed look

    Boxed boxed() const { return Boxed::array({Boxed(slot), Boxed(showComplete)}); }
};

// The events of the bus, each with its payload type; each constant reads like its name.
struct EventNamePath {
    static constexpr EventName<EnemyHit> EnemyHurtDamageTextShow{"EnemyHurtDamageTextShow"};
    // the player's hit points after the change
    static constexpr EventName<int32_t> PlayerHpChange{"PlayerHpChange"};
    // the treasure box scene object
    static constexpr EventName<engine::ObjectRef> TreasureBoxDropAddTipsList{
        "TreasureBoxDropAddTipsList"};
    // enemies killed so far
    static constexpr EventName<int32_t> DefeteNumUpate{"DefeteNumUpate"};
    // gold gathered so far
    static constexpr EventName<int32_t> GetGoldUpdate{"GetGoldUpdate"};
    // the treasure box scene object
    static constexpr EventName<engine::ObjectRef> PickUpTreasureBoxUpdate{
        "PickUpTreasureBoxUpdate"};
    // current experience
    static constexpr EventName<int32_t> PlayerExpUIUpdate{"PlayerExpUIUpdate"};
    // experience needed for the next level
    static constexpr EventName<int32_t> LevelUpUIUpdate{"LevelUpUIUpdate"};
    // none or true opens the level-up screen for a pending level, false applies it without one
    static constexpr EventName<std::optional<bool>> LevelUpViewCloseUpdate{
        "LevelUpViewCloseUpdate"};
    static constexpr EventName<WeaponSlotUpdate> WeaponUpdateToUI{"WeaponUpdateToUI"};
    // the position of the new weapon
    static constexpr EventName<int32_t> WeaponGetToUI{"WeaponGetToUI"};
    static constexpr EventName<NoPayload> SelectLevelToFight{"SelectLevelToFight"};
    // the player's new maximum hit points
    static constexpr EventName<int32_t> UpdateUIHpBarMax{"UpdateUIHpBarMax"};
    // the boss's hit points at spawn
    static constexpr EventName<int32_t> InitBossHpBar{"InitBossHpBar"};
    // the boss's hit points after the change
    static constexpr EventName<int32_t> BossHpChange{"BossHpChange"};
};
