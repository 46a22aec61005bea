/*
 * Works out directions and places for weapon objects from shared game state: the stick's vector,
 * the way the character faces, the children of the enemy node and the scene size. The two rotation
 * methods take an angle's size from Vec2::angle and its sign from y. Nothing is kept between
 * calls, and a missing singleton falls back to a default.
 */
#include "enemies/WeaponAim.h"

#include "arsenal/PlayerControl.h"
#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "foundation/pools/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

float WeaponAim::launchRotation() {
    engine::Vec2 v = YaoGan::Instance() ? YaoGan::Instance()->movevec2 : engine::Vec2();
    if (v.x == 0 && v.y == 0) {
        PlayerControl* player = PlayerControl::Instance();
        bool facingScalePositive = player && player->nowplayerdirection.x > 0;
        v = facingScalePositive ? engine::Vec2(-1, 0) : engine::Vec2(1, 0);
    }
    float theta = engine::Vec2::angle(engine::Vec2(1, 0), v);
    // The stick's live y decides the sign: idle (0) turns the shot the negative way.
    float liveY = YaoGan::Instance() ? YaoGan::Instance()->movevec2.y : 0.0f;
    return liveY > 0 ? theta : -theta;
}

float WeaponAim::rotationTowards(engine::Vec3 d) {
    engine::Vec3 u = d.normalized();
    // The angle is taken without a sign, which y supplies below: for d = (0, -2, 0), theta is 90
    // and the result -90.
    float theta = engine::Vec2::angle(engine::Vec2(1, 0), engine::Vec2(u.x, u.y));
    return d.y > 0 ? theta : -theta;
}

void WeaponAim::liveEnemies(std::vector<engine::GameObject*>& out) {
    // The node the battle controller knows as EnemyAreaParent; none before the first enemy pool.
    engine::GameObject* node = PoolManager::getInstance().EnemyNodeParent();
    if (!node) return;
    for (engine::GameObject* child : node->children())
        if (child->activeSelf() && !child->destroyRequested()) out.push_back(child);
}

// Without a GameController, w and h are 0 and the point is the player's own position.
engine::Vec3 WeaponAim::randomPointInView(engine::Vec3 player) {
    GameController* game = GameController::Instance();
    float w = game ? game->Scenewidth() : 0.0f;
    float h = game ? game->Sceneheight() : 0.0f;
    float x = engine::Random::Range(player.x - w, player.x + w);
    float y = engine::Random::Range(player.y - h, player.y + h);
    return engine::Vec3(x, y, 0);
}
