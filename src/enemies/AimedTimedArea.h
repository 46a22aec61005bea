#pragma once

#include "enemies/ZiDanBase.h"

// A slash that stays where it was launched, turned along the launch direction, hitting what
// it covers until its time is up.
class AimedTimedArea : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void DurationTimer();

protected:
    explicit AimedTimedArea(float duration) : duration_(duration) {}

private:
    float duration_;  // seconds from launch to recycling
};
