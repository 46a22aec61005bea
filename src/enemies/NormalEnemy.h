#pragma once

#include <string>

#include "enemies/EnemyBase.h"

// The ordinary enemy: counted live for the spawner, culled once it strays out of a box around
// the player, pushed, pulled, frozen, slowed and turned to gold; goes back to its pool.
class NormalEnemy : public EnemyBase {
public:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    void Init(engine::GameObject* target, const std::string& EnemyID,
              float enemystrengthadd) override;
    void Init(engine::GameObject* target, int hp, float speed, const std::string& EnemyID) override;
    void RepelEnemy(engine::Vec3 damagepos, int damage) override;
    void resumereple() override;
    void BlackHoleDamage(engine::Vec3 damagepos, int damage) override;
    void BlackHoleEscape() override;
    void AttackChangeGold() override;
    void EnemyRecycle() override;
    void DropReward() override;

    void cantdisappearborn();
    void JudgeOutOfRange();

    float rangex = 0;  // half-width of the stay box, world units
    float rangey = 0;  // half-height of the stay box
    bool candisappear = false;
    bool isattracttingbyhole = false;
    bool canfollow = true;

private:
    void bornLive();
};
