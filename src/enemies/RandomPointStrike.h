#pragma once

#include "enemies/DelayedHitArea.h"

// A strike at a random point of the view: harmless for its first 0.15 s, then it hits what it
// covers once each (damage and knock-back only, whatever else is fitted) until AttackFinish.
class RandomPointStrike : public DelayedHitArea {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void AttackFinish() { DestroyRecycle(); }

protected:
    explicit RandomPointStrike(float finish) : finish_(finish) {}
    void hit(engine::Collider2D& enemy) override;

private:
    float finish_;  // seconds from launch to recycling
};
