/*
 * Starts each launch with hits switched off and, unless the delay is negative, schedules
 * AttackDelay by name; a delay of 0 is scheduled too.
 */
#include "enemies/LaunchPointBlast.h"

void LaunchPointBlast::Awake() {
    DelayedHitArea::Awake();
    registerOperation("WeaponDisappear", &LaunchPointBlast::WeaponDisappear);
}

void LaunchPointBlast::Init(engine::GameObject* player, const std::string& weaponname) {
    ZiDanBase::Init(player, weaponname);
    isallowattack = false;
    if (delay_ >= 0) Invoke("AttackDelay", delay_);
}
