#include "enemies/Attack307part1.h"

#include <string>

#include "enemies/WeaponAim.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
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
    engine::GameObject* burst = nullptr;
    try {
        burst = PoolManager::getInstance().GetPoolObj(PoolType::zidan, kBurst,
                                                      engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        engine::LogError(std::string("Attack307part1: ") + e.what());
    }
    if (auto* shot = burst ? burst->getComponent<ZiDanBase>() : nullptr) {
        burst->transform().setRotation(WeaponAim::launchRotation());
        burst->transform().setPosition(at);
        shot->Init(Player.get(), kBurst, "307");
    } else if (burst) {
        engine::LogError("Attack307part1: \"307_dg\" has no weapon behaviour");
        PoolManager::getInstance().RecyclePoolObj(kBurst, burst);
    }
    DestroyRecycle();
}
