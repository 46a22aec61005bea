#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

// A status marker (the slow marker "304_bowen"): it sits on its enemy's "buffnode" for a
// fixed time and goes back to its pool then, or at once when the enemy dies or leaves.
class Buff : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    void Init(const std::string& BuffName, engine::GameObject* target, float duration);
    void BuffFollowTarget();
    void BuffOffTimer();
    void BuffRecycle();

    engine::ObjectRef target;
    std::string buffname;

private:
    engine::ObjectRef buffnode_;  // where on the enemy the marker is drawn
};
