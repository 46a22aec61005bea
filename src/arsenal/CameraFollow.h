#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

// Keeps the battle camera on the player, at z -10.
class CameraFollow : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::ObjectRef Player;
};
