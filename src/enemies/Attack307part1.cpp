#include "enemies/Attack307part1.h"

#include <string>

#include "enemies/WeaponAim.h"
#include "foundation/config/WeaponTraits.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr const char* kOwner = "307";
}

void Attack307part1::Awake() {
    ZiDanBase::Awake();
    effect_ = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
}

void Attack307part1::Update() {
    // A charge whose effect never stops (or that has none) never releases its burst.
    if (!effect_ || !effect_->isStopped()) return;
    engine::Vec3 at = transform().position();
    // The burst's pool is the sub-object of the charge's weapon row ("307_dg").
    const std::string burst(WeaponTraits::find(kOwner)->subObject);
    if (ZiDanBase* shot = takeSubObject(burst, at)) {
        shot->transform().setRotation(WeaponAim::launchRotation());
        shot->Init(Player.get(), burst, kOwner);
    }
    DestroyRecycle();
}
