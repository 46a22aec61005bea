#pragma once

#include "enemies/ZiDanBase.h"

// The leaf ring "306": the schedule turns each leaf of the volley to its share of the circle;
// each flies along its own +y axis at a constant speed until it is past its range.
class Attack306 : public ZiDanBase {
public:
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void Update() override;

    float nowspeed = 6;
};
