#pragma once

#include "enemies/ZiDanBase.h"

// The soul-eating vortex "308": a black hole placed in the quarter of the view that holds the
// most enemies; for 2 s it damages every enemy that enters (again on every entry) and pulls
// it in, and lets go of each one that leaves or is still inside when it goes. Its pile is a
// disc: each enemy it takes stops a little farther out than the last (pulled enemies pass
// through one another, and freed all at once on one point they would cost each with each).
class Attack308 : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void BlackHoleCreatepos();
    void DurationTimer();

    // How far from the centre the pull stops for the k-th enemy taken (from 1) of radius r:
    // k such enemies fill a disc of that radius about as densely as a packed crowd.
    static float pileReach(int k, float r);

private:
    int taken_ = 0;  // enemies taken since the launch
};
