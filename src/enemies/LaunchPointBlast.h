#pragma once

#include "enemies/DelayedHitArea.h"

// A blast where the schedule placed it (at the player at launch); it does not follow the
// player. Its hits carry every fitted effect; its animation ends it with WeaponDisappear.
class LaunchPointBlast : public DelayedHitArea {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void WeaponDisappear() { DestroyRecycle(); }

protected:
    // delay: seconds from launch to AttackDelay; negative when the animation calls it.
    explicit LaunchPointBlast(float delay) : delay_(delay) {}
    void hit(engine::Collider2D& enemy) override { AllNormalAttackType(enemy); }

private:
    float delay_;
};
