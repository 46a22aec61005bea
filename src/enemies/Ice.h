#pragma once

#include "enemies/ZiDanBase.h"

namespace engine {
class ParticleSystem;
}

// An ice patch: ordinary enemies that step on it stop (and become passable) until they leave
// it; elites and bosses walk through. It melts away, destroyed, once its particle effect ends.
class Ice : public ZiDanBase {
public:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool isdestroy = false;  // kept for the record; nothing reads it

private:
    engine::ParticleSystem* effect_ = nullptr;  // the effect on the patch itself
};
