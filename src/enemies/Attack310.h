#pragma once

#include <vector>

#include "enemies/ZiDanBase.h"

// The talisman "310": a shot that follows a random curved path round the player (a quartic
// Bezier curve through five random control points, sampled at ten points) and ends at the
// last sample. It has no range check.
class Attack310 : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void FixedUpdate() override;
    void DurationTimer();

    // De Casteljau's construction: the point of the curve of these control points at t.
    static engine::Vec3 BezierMethod(const std::vector<engine::Vec3>& points, float t);

    std::vector<engine::Vec3> foceObjList;  // the control points
    std::vector<engine::Vec3> drawList;     // the sampled path
    float nowspeed = 3;
    int32_t pathidnex = 0;
    bool canfollow = false;
};
