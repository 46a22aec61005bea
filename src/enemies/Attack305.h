#pragma once

#include "enemies/ZiDanBase.h"

namespace engine {
class ParticleSystem;
}

// The starting weapon "305": a blast where the schedule placed it (at the player at launch),
// hitting through the base rule; it ends when its particle effect has stopped by itself.
class Attack305 : public ZiDanBase {
public:
    void Awake() override;
    void Update() override;

private:
    engine::ParticleSystem* effect_ = nullptr;  // the first effect on the object or its children
};
