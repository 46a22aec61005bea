#pragma once

#include "enemies/ZiDanBase.h"

namespace engine {
class ParticleSystem;
}

// The "307" charge: it gathers where it was launched, hitting what it touches, and once its
// particle effect has stopped it releases the flame burst "307_dg" along the launch direction.
class Attack307part1 : public ZiDanBase {
public:
    void Awake() override;
    void Update() override;

private:
    engine::ParticleSystem* effect_ = nullptr;  // the first effect on the object or its children
};
