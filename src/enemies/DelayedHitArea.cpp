/*
 * Ignores first contacts and, once hits are allowed, hits each enemy name one time from its
 * continuing contact.
 */
#include "enemies/DelayedHitArea.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

void DelayedHitArea::Awake() {
    ZiDanBase::Awake();
    registerOperation("AttackDelay", &DelayedHitArea::AttackDelay);
}

void DelayedHitArea::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    // Nothing on first contact: hits come while the contact continues.
}

void DelayedHitArea::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isallowattack || !other.gameObject().compareTag("Enemy")) return;
    const std::string& name = other.gameObject().name();
    if (alreadyHit(name)) return;
    // Recorded with the hit, so the next physics steps of the same contact stop at alreadyHit.
    attackenemylist.push_back(name);
    hit(other);
}
