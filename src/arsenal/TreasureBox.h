#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

// A treasure box in the field (reward pool "TreasureBox"). The character's touch starts its
// opening after a short delay of game time, unless another box is opening at that moment.
class TreasureBox : public engine::Behaviour {
public:
    // Makes the box collectable again; the dropping enemy calls it on every box it takes.
    void Init();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The routing shared by the opening screen and the opening animation: "TreasureView" when
    // a weapon can be composed, a new one taken or only gold is left, else the level-up offer
    // in its treasure look.
    static void OpenRewardView();

    bool canpickup = true;

private:
    engine::Routine pickUp(float delay);
};
