#include "enemies/Attack305.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

void Attack305::Awake() {
    ZiDanBase::Awake();
    effect_ = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
}

void Attack305::Update() {
    // An effect that never stops (or none at all) keeps the blast on the field.
    if (effect_ && effect_->isStopped()) DestroyRecycle();
}
