/*
 * Keeps a marker on its target every frame and returns it to the pool named by buffname. Either
 * the timer or the loss of the target ends it, and both ways meet in BuffRecycle.
 */
#include "enemies/Buff.h"

#include "enemies/EnemyBase.h"
#include "foundation/pools/PoolManager.h"
#include "platform/engine/GameObject.h"

namespace {
const char* const kBuffOffTimer = "BuffOffTimer";
}

void Buff::Awake() {
    registerOperation(kBuffOffTimer, &Buff::BuffOffTimer);
}

void Buff::Init(const std::string& BuffName, engine::GameObject* newtarget, float duration) {
    target = engine::ObjectRef(newtarget);
    engine::GameObject* node = newtarget ? newtarget->findChild("buffnode") : nullptr;
    buffnode_ = engine::ObjectRef(node ? node : newtarget);
    buffname = BuffName;
    // A timer left from an earlier use would end this one early: with 1 s left on it, a new 3 s
    // marker would go after 1 s.
    if (IsInvoking(kBuffOffTimer)) CancelInvoke(kBuffOffTimer);
    Invoke(kBuffOffTimer, duration);
}

void Buff::Update() {
    BuffFollowTarget();
}

void Buff::BuffFollowTarget() {
    engine::GameObject* enemy = target.get();
    auto* behaviour = enemy ? enemy->getComponent<EnemyBase>() : nullptr;
    // Dead, gone back to its pool, or destroyed: the marker goes with it.
    if (!behaviour || behaviour->isdead || !enemy->activeInHierarchy()) {
        // Otherwise the pending call could recycle the marker a second time.
        CancelInvoke(kBuffOffTimer);
        BuffRecycle();
        return;
    }
    engine::GameObject* node = buffnode_.get();
    transform().setPosition((node ? node : enemy)->transform().position());
}

void Buff::BuffOffTimer() {
    BuffRecycle();
}

void Buff::BuffRecycle() {
    PoolManager::getInstance().RecyclePoolObj(buffname, &gameObject());
}
