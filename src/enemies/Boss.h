#pragma once

#include <string>

#include "enemies/EnemyBase.h"
#include "foundation/events/Boxed.h"

// The boss: unscaled statistics, its hit points drive the HUD's boss bar; immune to slowing,
// freezing and knock-back but not to black holes; its death wins the battle.
class Boss : public EnemyBase {
public:
    using EnemyBase::Hp;
    bool Weighty() const override { return true; }
    void Hp(int value) override;  // also sends "BossHpChange"

    void Init(engine::GameObject* target, const std::string& EnemyID,
              float enemystrengthadd) override;
    // The boss comes onto the field, announced once its bar is: this is the one place that
    // greets it (the HUD's banner with its name, its name over the bar, the pointer to it).
    void Arrive();
    void DecelerateSpeedDamage(int duration, float slowpercent, int damage) override;
    void RepelEnemy(engine::Vec3 damagepos, int damage) override;
    void IceDamage(int duration, int damage) override;
    void IceTimer() override;
    void EnemyRecycle() override;
    void DropReward() override;

    // [page 0 (won), survival seconds, kills, gold] as the settlement screen reads them.
    Boxed settlementData() const;
};
