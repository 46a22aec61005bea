#pragma once

#include <string>

#include "enemies/EnemyBase.h"

// The elite: faster, drawn above the crowd, immune to every status effect (it only takes their
// damage); gives experience and always drops one treasure box; destroyed when it dies.
class EliteEnemy : public EnemyBase {
public:
    bool Weighty() const override { return true; }
    void Init(engine::GameObject* target, const std::string& EnemyID,
              float enemystrengthadd) override;
    void FollowPlayer() override;
    void DecelerateSpeedDamage(int duration, float slowpercent, int damage) override;
    void RepelEnemy(engine::Vec3 damagepos, int damage) override;
    void BlackHoleDamage(engine::Vec3 damagepos, int damage) override;
    void IceDamage(int duration, int damage) override;
    void IceTimer() override;
    void EnemyRecycle() override;
    void DropReward() override;
};
