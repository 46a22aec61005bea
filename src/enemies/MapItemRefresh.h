#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

class GameController;

// The endless ground: on each map item and ground patch of the battle field. Once the player
// has left the item far enough behind (out of the view plus the controller's margin), the item
// jumps to a random place ahead of the player's movement.
class MapItemRefresh : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    void Init();
    void JudgeOutOfRange();
    void RefreshMapItem();

    float rangex = 0;                  // half-width of the box round the player, world units
    float rangey = 0;                  // half-height
    engine::Ref<GameController> game;  // the battle's controller; null once it is gone
    engine::ObjectRef target;
    bool startjudge = false;
};
