#include "enemies/AcceleratingShot.h"

#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void AcceleratingShot::Init(engine::GameObject* player, const std::string& weaponname) {
    baserange = tuning_.range;
    ZiDanBase::Init(player, weaponname);
    transform().setRotation(WeaponAim::launchRotation());
    startFlight();
}

void AcceleratingShot::Update() {
    float dt = engine::Time::deltaTime();
    // While the battle is paused nothing moves, and the shot does not gather speed either.
    if (dt <= 0) return;
    a += engine::Time::fixedDeltaTime();
    transform().translateSelf(engine::Vec3(dt * a * tuning_.speedFactor, 0, 0));
    engine::Vec3 p = transform().position();
    transform().setPosition(engine::Vec3(p.x, p.y, kShotDepth));
    JudgeAttackOutofRange();
}
