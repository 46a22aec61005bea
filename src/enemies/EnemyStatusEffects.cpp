/*
 * Applies weapon effects to one enemy by changing its nowspeed, its collider's trigger flag and
 * its named delayed calls. A timed effect stores its numbers here and schedules a call on the
 * enemy; the matching end method cancels that call and undoes the change. The trigger flag is a
 * single switch shared by freezing, knock-back and the pull, so the latest call decides it.
 */
#include "enemies/EnemyStatusEffects.h"

#include <algorithm>
#include <string>

#include "enemies/Buff.h"
#include "enemies/EnemyBase.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// One name serves the pool request, the Buff and the return to the pool, so the marker goes back
// where it came from.
const std::string kSlowMarker = "304_bowen";

constexpr float kRepelImpulse = 20;
constexpr float kRepelSeconds = 0.8f;      // knocked back, the enemy is a trigger this long
constexpr float kBlackHolePeriod = 0.01f;  // seconds between pulls
constexpr float kBlackHoleReach = 0.5f;    // the pull stops this close to the centre

}  // namespace

void EnemyStatusEffects::attach(engine::Collider2D* collider) {
    collider_ = collider;
}

// Before attach has supplied a collider this does nothing, while the speed and timer parts of an
// effect still work.
void EnemyStatusEffects::setTrigger(bool trigger) {
    if (collider_) collider_->setIsTrigger(trigger);
}

void EnemyStatusEffects::startBleeding(int duration, float attackcd, int damage) {
    liuxueduration = duration;
    // Restarting the count gives a replacing bleeding its full duration, not the rest of the old
    // one.
    nowliuxuetime = 0;
    liuxuedamage = damage;
    liuxueattckcd = attackcd;
    // A new bleeding replaces the running one; it never stacks.
    if (enemy_.IsInvoking(EnemyBase::kHpDiscreaseTimer))
        enemy_.CancelInvoke(EnemyBase::kHpDiscreaseTimer);
    enemy_.InvokeRepeating(EnemyBase::kHpDiscreaseTimer, 1, attackcd);
}

// Counts seconds of ticks, not time since the hit. With duration 3 and attackcd 0.5 the sum
// reaches 3 on the sixth tick, which comes 3.5 s after the start because the first waits 1 s. The
// check follows the damage, so even duration 0 gives one tick.
void EnemyStatusEffects::bleedingTick() {
    nowliuxuetime += liuxueattckcd;
    // Goes through the virtual accessors, so a kind that overrides Hp also sees bleeding damage.
    enemy_.Hp(engine::subtractHeld(enemy_.Hp(), liuxuedamage));
    if (enemy_.isdead) enemy_.CancelInvoke(EnemyBase::kHpDiscreaseTimer);
    enemy_.hurtwhiteOverTime(liuxuedamage);
    if (nowliuxuetime >= static_cast<float>(liuxueduration))
        enemy_.CancelInvoke(EnemyBase::kHpDiscreaseTimer);
}

void EnemyStatusEffects::slow(int duration, float slowpercent) {
    showSlowMarker(static_cast<float>(duration));
    if (enemy_.IsInvoking(EnemyBase::kDecelerateSpeedTimer)) {
        enemy_.CancelInvoke(EnemyBase::kDecelerateSpeedTimer);
        enemy_.Invoke(EnemyBase::kDecelerateSpeedTimer, static_cast<float>(duration));
    } else {
        enemy_.Invoke(EnemyBase::kDecelerateSpeedTimer, static_cast<float>(duration));
        // Only the first slowing cuts the speed: 2 at slowpercent 0.3 becomes 1.4. Cutting again
        // on a repeat would compound it to 0.98. A repeat with another percentage therefore
        // changes only the end time.
        enemy_.nowspeed = (1 - slowpercent) * enemy_.nowspeed;
    }
}

void EnemyStatusEffects::showSlowMarker(float duration) {
    engine::GameObject& enemy = enemy_.gameObject();
    engine::GameObject* node = enemy.findChild("buffnode");
    // An enemy without a "buffnode" child gets the marker at its own position.
    engine::Vec3 at = (node ? node : &enemy)->transform().position();
    engine::GameObject* marker = nullptr;
    try {
        marker = PoolManager::getInstance().GetPoolObj(PoolType::zidan, kSlowMarker,
                                                       engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        // A broken marker template costs the look, never the slow itself.
        static bool logged = false;
        // The flag is static, so one line is logged for all enemies together, not one per slowing.
        if (!logged) engine::LogError(std::string("EnemyBase: ") + e.what());
        logged = true;
        return;
    }
    if (!marker) return;
    // The marker's duration is handed to its Buff; a marker without one goes straight back to the
    // pool.
    if (auto* buff = marker->getComponent<Buff>())
        buff->Init(kSlowMarker, &enemy, duration);
    else
        PoolManager::getInstance().RecyclePoolObj(kSlowMarker, marker);
}

void EnemyStatusEffects::endSlow() {
    // Called early (the enemy left a slowing field), it ends the slow and its pending call, so
    // that the next slowing slows again instead of only pushing that call back.
    enemy_.CancelInvoke(EnemyBase::kDecelerateSpeedTimer);
    enemy_.nowspeed = enemy_.initspeed;
}

// Schedules no end of its own: the enemy stays at speed 0 until something else restores it.
void EnemyStatusEffects::freeze() {
    enemy_.nowspeed = 0;
    setTrigger(true);
}

void EnemyStatusEffects::thaw() {
    setTrigger(false);
    enemy_.nowspeed = enemy_.initspeed;
}

void EnemyStatusEffects::knockBack(engine::Vec3 from) {
    // Only the direction counts, not the distance: an enemy at (3, 4) hit from (0, 0) gets (0.6,
    // 0.8) and so an impulse of (12, 16). Without a body there is no push, but the trigger time
    // still runs.
    engine::Vec3 away = (enemy_.transform().position() - from).normalized();
    if (engine::Rigidbody2D* body = enemy_.r)
        body->AddForce(engine::Vec2(away.x, away.y) * kRepelImpulse, engine::ForceMode2D::Impulse);
    setTrigger(true);
    enemy_.Invoke(EnemyBase::kResumereple, kRepelSeconds);
}

void EnemyStatusEffects::endKnockBack() {
    setTrigger(false);
    enemy_.CancelInvoke(EnemyBase::kResumereple);
}

void EnemyStatusEffects::pullTowards(engine::Vec3 centre) {
    setTrigger(true);
    // Stored before the call is scheduled with no delay, so the first pull already heads for this
    // centre.
    holepos = centre;
    enemy_.InvokeRepeating(EnemyBase::kBlackHoleTimer, 0, kBlackHolePeriod);
}

// The reach is the larger of 0.5 and holereach: 0.2 still stops at 0.5, 0.9 stops at 0.9. Stopping
// ends only the repeating call; the trigger flag stays on until escapeHole.
void EnemyStatusEffects::pullStep() {
    engine::Vec3 pos = enemy_.transform().position();
    // This pull still moves once more after the stop.
    if (engine::Vec3::distance(pos, holepos) < std::max(kBlackHoleReach, holereach))
        enemy_.CancelInvoke(EnemyBase::kBlackHoleTimer);
    engine::Vec3 u = (holepos - pos).normalized();
    // Scales with nowspeed, so a slowed enemy is drawn in more slowly and a frozen one stays put.
    float step = engine::Time::fixedDeltaTime() * enemy_.nowspeed * 3;
    if (engine::Rigidbody2D* body = enemy_.r)
        body->MovePosition(engine::Vec2(pos.x + u.x * step, pos.y + u.y * step));
}

void EnemyStatusEffects::escapeHole() {
    setTrigger(false);
    enemy_.CancelInvoke(EnemyBase::kBlackHoleTimer);
    enemy_.nowspeed = enemy_.initspeed;
}

// The bleeding numbers may stay as they are, since startBleeding sets all four anew.
void EnemyStatusEffects::forgetLastLife() {
    enemy_.CancelInvoke(EnemyBase::kHpDiscreaseTimer);
    enemy_.CancelInvoke(EnemyBase::kDecelerateSpeedTimer);
}
