/*
 * Shows a pooled effect at a place and returns it by timer: At fetches it and calls Init, which
 * schedules PuffRecycle.
 */
#include "enemies/DeathPuff.h"

#include "foundation/pools/PoolManager.h"
#include "foundation/pools/PoolType.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

namespace {
const char* const kPuffRecycle = "PuffRecycle";
}

void DeathPuff::At(engine::Vec3 place) {
    engine::GameObject* o =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, kPoolName, place.xy());
    // When the pool gives no object, the death simply shows no puff.
    if (auto* puff = o ? o->getComponent<DeathPuff>() : nullptr) puff->Init();
}

void DeathPuff::Awake() {
    registerOperation(kPuffRecycle, &DeathPuff::PuffRecycle);
}

void DeathPuff::configure(json::RecordReader& fields) {
    fields("seconds", seconds);
    // Written as a negated test so that NaN is rejected too.
    if (!(seconds > 0 && seconds <= 10))
        throw engine::Error(fields.context() + ": seconds: expected a number above 0, at most 10");
}

void DeathPuff::Init() {
    // A timer still pending would cut the new showing short, so it restarts in full.
    if (IsInvoking(kPuffRecycle)) CancelInvoke(kPuffRecycle);
    Invoke(kPuffRecycle, seconds);
}

void DeathPuff::PuffRecycle() {
    PoolManager::getInstance().RecyclePoolObj(kPoolName, &gameObject());
}
