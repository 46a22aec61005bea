#pragma once

#include <cstdint>

#include "foundation/events/EventNamePath.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class Camera;
}

// Keeps the battle camera on the player, at z -10, and shakes the picture when the hero is
// hurt and when an elite or the boss is hit (unless the player switched the shake off, which
// keeps the camera exact). The shake moves only the picture (Camera::setShake), never the
// camera's object. Presets: "shakeHurt" and "shakeHeavyHit" (how strong each makes the shake at
// least, a full one being 1: a crowd's blows keep it there, they do not pile up), "shakeMax"
// (world units at a full shake), "shakeDecay" (how much of a full shake ends per second).
class CameraFollow : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void configure(json::RecordReader& fields) override;

    engine::ObjectRef Player;

    float shakeHurt = 0.6f;
    float shakeHeavyHit = 0.35f;
    float shakeMax = 0.22f;
    float shakeDecay = 1.8f;
    float shaking() const { return trauma_; }

private:
    void onHpChange(int32_t hp);
    void onEnemyHurt(const EnemyHit& hit);
    void addShake(float amount);

    engine::Camera* camera_ = nullptr;
    float trauma_ = 0;
    int lastHp_ = -1;
};
