/*
 * Moves a leaf along its own up axis every frame and leaves its end to the base range check.
 */
#include "enemies/Attack306.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Attack306::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // the volley's sound is played once by the schedule
    ZiDanBase::Init(player, weaponname);
}

void Attack306::Update() {
    transform().translateSelf(engine::Vec3(0, engine::Time::deltaTime() * nowspeed, 0));
    engine::Vec3 p = transform().position();
    // The move decides x and y; only the depth is pinned.
    transform().setPosition(engine::Vec3(p.x, p.y, kShotDepth));
    JudgeAttackOutofRange();
}
