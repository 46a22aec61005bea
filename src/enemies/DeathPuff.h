#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// The short puff an enemy leaves where it dies: a pooled effect ("enemy_puff") whose template
// plays its particles on activation; it goes back to its pool after "seconds" (a template
// preset) of game time.
class DeathPuff : public engine::Behaviour {
public:
    static constexpr const char* kPoolName = "enemy_puff";

    // Takes a puff from its pool at the place of a death.
    static void At(engine::Vec3 place);

    void Awake() override;
    void configure(json::RecordReader& fields) override;

    void Init();
    void PuffRecycle();

    float seconds = 0.5f;
};
