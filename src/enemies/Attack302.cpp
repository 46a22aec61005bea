/*
 * Steers a homing missile in physics steps. Init takes the first lock and switches following on;
 * each FixedUpdate then moves the missile and checks its range, and a touch of the locked enemy
 * deals the hit and recycles it.
 */
#include "enemies/Attack302.h"

#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "enemies/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kMissileRange = 8;
}

void Attack302::Awake() {
    ZiDanBase::Awake();
    if (GameController* game = GameController::Instance()) {
        rangex = game->enemyexpandbycamera + game->Scenewidth();
        rangey = game->enemyexpandbycamera + game->Sceneheight();
    }
}

void Attack302::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // the missile is silent
    ZiDanBase::Init(player, weaponname);
    LockEnemyObj = engine::ObjectRef(FindAttackAim());
    canfollow = true;
    attackrange = kMissileRange;  // after the base: range accessories do not stretch it
}

// The list is shared by all missiles, so its contents hold for this one search only. Returns null
// when no enemy is left, which sends FollowEnemy into straight flight.
engine::GameObject* Attack302::FindAttackAim() {
    enemies_.clear();
    WeaponAim::liveEnemies(enemies_);
    engine::Vec3 at = transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0;
    for (engine::GameObject* e : enemies_) {
        float d = engine::Vec3::distance(e->transform().position(), at);
        // Strictly nearer only: of equally near enemies the earliest keeps the lock.
        if (!nearest || d < best) nearest = e, best = d;
    }
    return nearest;
}

void Attack302::FixedUpdate() {
    if (canfollow) FollowEnemy();
    JudgeAttackOutofRange();
}

void Attack302::FollowEnemy() {
    float step = engine::Time::fixedDeltaTime();
    engine::Vec3 p = transform().position();
    engine::GameObject* target = LockEnemyObj.get();
    if (!target) {
        // The stick is read every step, so the flight can turn midway; a centred or absent stick
        // counts as left. At speed 7 a step of 0.02 s covers 0.14 units.
        float stickX = YaoGan::Instance() ? YaoGan::Instance()->movevec2.x : 0.0f;
        float dx = (stickX > 0 ? 1.0f : -1.0f) * nowspeed * step;
        transform().setRotation(dx > 0 ? 0.0f : 180.0f);  // the sprite points the way it flies
        transform().setPosition(engine::Vec3(p.x + dx, p.y, 0));
        return;
    }
    auto* enemy = target->getComponent<EnemyBase>();
    // The object can outlast its enemy's death, so a reference that still resolves is not proof of
    // a live target.
    if (!enemy || enemy->isdead) {
        // Dead or culled: lock on the nearest one left, and move on the next step.
        LockEnemyObj = engine::ObjectRef(FindAttackAim());
        return;
    }
    engine::Vec3 d = target->transform().position() - p;
    engine::Vec3 u = d.normalized();
    transform().setRotation(WeaponAim::rotationTowards(d));
    transform().setPosition(
        engine::Vec3(p.x + u.x * nowspeed * step, p.y + u.y * nowspeed * step, 0));
}

// Also runs for every stay contact, so the name is recorded before the damage to keep one target
// from being hit twice in a flight.
void Attack302::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    if (&other.gameObject() != LockEnemyObj.get()) return;  // only the locked target counts
    const std::string& name = other.gameObject().name();
    if (alreadyHit(name)) return;
    attackenemylist.push_back(name);
    AllNormalAttackType(other);
    DestroyRecycle();
}

void Attack302::DestroyRecycle() {
    ZiDanBase::DestroyRecycle();
    // Keeps a recycled missile from steering until the next Init turns following on again.
    canfollow = false;
}
