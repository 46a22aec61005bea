/*
 * Holds ordinary enemies while they overlap the patch: entering calls IceDamage, leaving calls
 * IceTimer, and the patch destroys itself when its particles stop.
 */
#include "enemies/Ice.h"

#include "enemies/NormalEnemy.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

void Ice::Awake() {
    // Not the weapon base's creation: a patch has no launch to reset.
    isdestroy = false;
    effect_ = gameObject().getComponent<engine::ParticleSystem>();
}

// Without a particle system the patch is not removed from here.
void Ice::Update() {
    if (effect_ && effect_->isStopped()) engine::GameObject::Destroy(&gameObject());
}

void Ice::OnTriggerEnter2D(engine::Collider2D& other) {
    // The NormalEnemy lookup comes back null for other kinds carrying the tag, and they are
    // ignored.
    if (!other.gameObject().compareTag("Enemy")) return;
    if (auto* e = other.gameObject().getComponent<NormalEnemy>()) e->IceDamage(2, 0);
}

void Ice::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    if (auto* e = other.gameObject().getComponent<NormalEnemy>()) e->IceTimer();
}
