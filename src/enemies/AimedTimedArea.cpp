/*
 * Launches the area through the base, turns it to the launch direction and schedules
 * DurationTimer, by the name registered in Awake, to recycle it after duration_ seconds.
 */
#include "enemies/AimedTimedArea.h"

#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"

void AimedTimedArea::Awake() {
    ZiDanBase::Awake();
    registerOperation("DurationTimer", &AimedTimedArea::DurationTimer);
}

void AimedTimedArea::Init(engine::GameObject* player, const std::string& weaponname) {
    ZiDanBase::Init(player, weaponname);
    transform().setRotation(WeaponAim::launchRotation());
    Invoke("DurationTimer", duration_);
}

void AimedTimedArea::DurationTimer() {
    DestroyRecycle();
}
