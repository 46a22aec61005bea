/*
 * Thaws an enemy when it leaves the area, but only one that this area had hit before.
 */
#include "enemies/Attack314Part2.h"

#include "enemies/EnemyBase.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

void Attack314Part2::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy") || !alreadyHit(other.gameObject().name())) return;
    if (auto* e = other.gameObject().getComponent<EnemyBase>()) e->IceTimer();
}
