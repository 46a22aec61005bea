#pragma once

#include "enemies/ZiDanBase.h"

// The cold-tide field "304": lands at a random point of the view for 3 s; every enemy it
// touches is hit once and slowed with the slow marker, and gets its speed back on leaving.
class Attack304 : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void DurationTimer();
};
