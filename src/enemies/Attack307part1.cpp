#include "enemies/Attack307part1.h"

#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
const char* const kBurst = "307_dg";
}

void Attack307part1::Awake() {
    ZiDanBase::Awake();
    effect_ = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
}

void Attack307part1::Update() {
    // A charge whose effect never stops (or that has none) never releases its burst.
    if (!effect_ || !effect_->isStopped()) return;
    engine::Vec3 at = transform().position();
    if (ZiDanBase* shot = takeSubObject(kBurst, at)) {
        shot->transform().setRotation(WeaponAim::launchRotation());
        shot->Init(Player.get(), kBurst, "307");
    }
    DestroyRecycle();
}
