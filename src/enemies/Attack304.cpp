/*
 * Places a slowing field at a random point of the view and recycles it by a timer three seconds
 * after Init. The base class handles the hits; this code adds the placement, the timer and the end
 * of the slow for an enemy that leaves.
 */
#include "enemies/Attack304.h"

#include "enemies/EnemyBase.h"
#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kDuration = 3;
}

void Attack304::Awake() {
    ZiDanBase::Awake();
    registerOperation("DurationTimer", &Attack304::DurationTimer);
}

void Attack304::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // a volley: the schedule plays the sound once
    ZiDanBase::Init(player, weaponname);
    Invoke("DurationTimer", kDuration);
    isdecelerate = true;  // the field always slows, whatever is fitted
    engine::Vec3 at = player ? player->transform().position() : engine::Vec3();
    transform().setPosition(WeaponAim::randomPointInView(at));
}

void Attack304::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    const std::string& name = other.gameObject().name();
    // An enemy that this field never hit was not slowed by it, so its speed is left alone.
    if (!alreadyHit(name)) return;
    if (auto* e = other.gameObject().getComponent<EnemyBase>()) e->DecelerateSpeedTimer();
}

void Attack304::DurationTimer() {
    DestroyRecycle();
}
