/*
 * Finds the player once at the start, then copies its x and y to the camera on each update while
 * it exists.
 */
#include "arsenal/CameraFollow.h"

#include "battle/GameController.h"
#include "platform/engine/GameObject.h"

void CameraFollow::Start() {
    if (GameController::Instance) Player = GameController::Instance->Player;
}

void CameraFollow::Update() {
    engine::GameObject* player = Player.get();
    if (!player) return;
    engine::Vec3 p = player->transform().position();
    transform().setPosition(engine::Vec3(p.x, p.y, -10));
}
