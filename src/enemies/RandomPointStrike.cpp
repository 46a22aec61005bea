/*
 * Places a strike at a random point around the player and lets two timers run it: AttackDelay
 * after 0.15 s and AttackFinish after finish_ seconds. With finish_ at 1, that leaves 0.85 s
 * between the two.
 */
#include "enemies/RandomPointStrike.h"

#include "enemies/EnemyBase.h"
#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kHitsFrom = 0.15f;
}

void RandomPointStrike::Awake() {
    DelayedHitArea::Awake();
    registerOperation("AttackFinish", &RandomPointStrike::AttackFinish);
}

void RandomPointStrike::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // a volley: the schedule plays the sound once
    ZiDanBase::Init(player, weaponname);
    isallowattack = false;
    Invoke("AttackDelay", kHitsFrom);
    Invoke("AttackFinish", finish_);
    engine::Vec3 at = player ? player->transform().position() : engine::Vec3();
    transform().setPosition(WeaponAim::randomPointInView(at));
}

void RandomPointStrike::hit(engine::Collider2D& enemy) {
    auto* e = enemy.gameObject().getComponent<EnemyBase>();
    if (!e) return;
    e->TakeDamage(nowattaack);
    // The damage is already dealt above, so the knock-back passes 0 to avoid charging it twice.
    if (isrepel) e->RepelEnemy(transform().position(), 0);
}
