#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {
class Collider2D;
}  // namespace engine
class EnemyBase;

// The status effects weapons put on an enemy beside their damage: bleeding, slowing, freezing,
// knock-back and a black hole's pull. Their waits are the enemy's own delayed calls by name
// ("HpDiscreaseTimer", "DecelerateSpeedTimer", "resumereple", "BlackHoleTimer"), so they keep
// their schedule while a pooled enemy waits in its pool and end with it. Speeds do not nest:
// every effect that ends sets nowspeed straight back to initspeed.
class EnemyStatusEffects {
public:
    explicit EnemyStatusEffects(EnemyBase& enemy) : enemy_(enemy) {}
    EnemyStatusEffects(const EnemyStatusEffects&) = delete;
    EnemyStatusEffects& operator=(const EnemyStatusEffects&) = delete;

    // The enemy's own collider, whose trigger flag freezing, knock-back and the pull switch.
    void attach(engine::Collider2D* collider);

    // Bleeding: a tick of damage 1 s on and then every attackcd seconds, until duration seconds
    // of ticks; a new bleeding replaces the running one. A tick hurts like a hit, shown apart.
    void startBleeding(int duration, float attackcd, int damage);
    void bleedingTick();
    // Slowing for duration seconds, with its marker over the "buffnode". Slowed again while it
    // runs, the end moves on and the speed stays.
    void slow(int duration, float slowpercent);
    void endSlow();
    // Frozen in place, and no longer pushing or blocking, until thawed.
    void freeze();
    void thaw();
    // Thrown away from the point, a trigger for 0.8 s so that the crowd lets it through.
    void knockBack(engine::Vec3 from);
    void endKnockBack();
    // Pulled towards the centre every 0.01 s at three times the enemy's speed, a trigger until
    // it escapes; the pull stops within holereach of the centre.
    void pullTowards(engine::Vec3 centre);
    void pullStep();
    void escapeHole();
    // A new life of a pooled enemy: a bleeding tick or a slow's end left from its last life
    // would act on this one (a tick ends itself only when it comes while the enemy is dead).
    void forgetLastLife();

    int32_t liuxuedamage = 0;    // bleeding: damage per tick
    int32_t liuxueduration = 0;  // bleeding: seconds of ticks in all
    float nowliuxuetime = 0;     // bleeding: seconds of ticks so far
    float liuxueattckcd = 0;     // bleeding: seconds between ticks
    engine::Vec3 holepos;        // the centre of the black hole pulling the enemy
    // How close the pull draws the enemy to holepos before it stops: the hole gives each enemy
    // it takes a little more room than the last, so that its pile is a disc and not a knot.
    float holereach = 0.5f;

private:
    // Takes the slow marker "304_bowen" to the "buffnode" for that long.
    void showSlowMarker(float duration);
    void setTrigger(bool trigger);

    EnemyBase& enemy_;
    engine::Collider2D* collider_ = nullptr;
};
