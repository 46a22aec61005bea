#pragma once

#include "enemies/ZiDanBase.h"

// The soul-eating vortex "308": a black hole placed in the quarter of the view that holds the
// most enemies; for 2 s it damages every enemy that enters (again on every entry) and pulls
// it in, and lets go of each one that leaves or is still inside when it goes.
class Attack308 : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void BlackHoleCreatepos();
    void DurationTimer();
};
