#pragma once

#include "foundation/events/Boxed.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Routine.h"

// The moment between the last blow of a battle (the hero's death, the boss's) and its
// settlement: the game slows down and the screen flashes for a short while of real time, then
// the settlement opens with what the battle held at that blow. Sits beside the battle
// controller; presets "slowMotion" (the time scale meanwhile) and "seconds" (real time).
class BattleEnding : public engine::Behaviour {
public:
    static BattleEnding* Instance() { return engine::LiveInstance<BattleEnding>::get(); }

    ~BattleEnding() override;
    void Awake() override;
    void configure(json::RecordReader& fields) override;

    // Opens "SettlementView" with the data: after the moment when the scene has one, at once
    // otherwise. Only the first ending of a battle counts.
    static void Settle(const Boxed& settlement);

    bool ending() const { return ending_; }

    float slowMotion = 0.25f;
    float seconds = 0.75f;

private:
    engine::Routine moment(Boxed settlement);
    bool ending_ = false;
};
