/*
 * Moves the effect onto the player at each Update; without a player it stays put.
 */
#include "enemies/StandingEffect.h"

#include "platform/engine/GameObject.h"

void StandingEffect::Update() {
    if (engine::GameObject* player = Player.get())
        transform().setPosition(player->transform().position());
}
