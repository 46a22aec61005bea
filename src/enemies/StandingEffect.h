#pragma once

#include "enemies/ZiDanBase.h"

// The effect that goes with a weapon for as long as it is owned, standing on the player. It
// is started once, when the weapon is gained, so it hits each enemy once in the battle with
// the owning weapon's numbers; the weapon inventory destroys it.
class StandingEffect : public ZiDanBase {
public:
    void Update() override;
};
