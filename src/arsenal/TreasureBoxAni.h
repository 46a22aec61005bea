#pragma once

#include "platform/engine/Behaviour.h"

// The end handler of a box-opening animation object, for a template that plays the opening in
// the field instead of "BoxAniView". No such object is made today; the handler still releases
// the box lock, so a later box can open.
class TreasureBoxAni : public engine::Behaviour {
public:
    // Called by the animation when the opening ends: routes to the reward screen and goes.
    void TreasureBoxAniEnd();
};
