#pragma once

#include "enemies/ZiDanBase.h"

// A shot that flies along its own +x axis, faster every frame, until it is past its range from
// the player, hitting every enemy on its way once. The family's members differ in their
// numbers only.
class AcceleratingShot : public ZiDanBase {
public:
    struct Tuning {
        float startA;       // the speed factor at launch
        float speedFactor;  // units per second per unit of a
        float range;        // the range before range accessories
    };

    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void Update() override;

    float a = 1;  // speed factor; grows by one physics step every frame

protected:
    explicit AcceleratingShot(Tuning tuning) : tuning_(tuning) {}
    // A launch from a charge ("307_dg") keeps the direction the charge gave it.
    void startFlight() { a = tuning_.startA; }

private:
    Tuning tuning_;
};
