#pragma once

#include "enemies/ZiDanBase.h"

// An area that is harmless until AttackDelay allows hits; from then on every enemy it covers
// is hit once, on the physics step after it allows them (hits come from continuing contacts,
// so an enemy already inside is hit too). The blasts and strikes are made of it.
class DelayedHitArea : public ZiDanBase {
public:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void AttackDelay() { isallowattack = true; }

    bool isallowattack = false;

protected:
    // What one allowed hit does to the enemy.
    virtual void hit(engine::Collider2D& enemy) = 0;
};
