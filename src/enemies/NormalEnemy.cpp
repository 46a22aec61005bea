/*
 * Runs an ordinary enemy's life on top of EnemyBase. Both Init forms end in bornLive, which raises
 * the controller's live count, and EnemyRecycle lowers it again, so each birth must be matched by
 * one recycle. In between, canfollow gates the chase, and knock-back and black holes switch it off
 * while they move the body.
 */
#include "enemies/NormalEnemy.h"

#include "battle/GameController.h"
#include "enemies/DeathPuff.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/GameObject.h"

namespace {

const std::string kCantdisappearborn = "cantdisappearborn";
constexpr float kBornProtection = 2;  // seconds before a new enemy may be culled

}  // namespace

void NormalEnemy::Awake() {
    EnemyBase::Awake();
    registerOperation(kCantdisappearborn, &NormalEnemy::cantdisappearborn);
    if (game) {
        rangex = game->enemyexpandbycamera + game->scenewidth;
        rangey = game->enemyexpandbycamera + game->sceneheight;
    }
}

void NormalEnemy::FixedUpdate() {
    if (canfollow) FollowPlayer();
}

void NormalEnemy::Update() {
    EnemyBase::Update();
    JudgeOutOfRange();
}

void NormalEnemy::Init(engine::GameObject* newtarget, const std::string& enemyid,
                       float enemystrengthadd) {
    EnemyBase::Init(newtarget, enemyid, enemystrengthadd);
    bornLive();
}

void NormalEnemy::Init(engine::GameObject* newtarget, int newhp, float speed,
                       const std::string& enemyid) {
    EnemyBase::Init(newtarget, newhp, speed, enemyid);
    bornLive();
}

// Holds off culling for two seconds, so an enemy born outside the stay box has time to walk in.
void NormalEnemy::bornLive() {
    game->Nowenemynum(game->Nowenemynum() + 1);
    candisappear = false;
    canfollow = true;
    Invoke(kCantdisappearborn, kBornProtection);
}

void NormalEnemy::cantdisappearborn() {
    candisappear = true;
}

void NormalEnemy::JudgeOutOfRange() {
    engine::GameObject* player = target.get();
    if (!candisappear || isdead || !player) return;
    engine::Vec3 p = player->transform().position();
    engine::Vec3 e = transform().position();
    if (e.x > p.x + rangex || e.x < p.x - rangex || e.y > p.y + rangey || e.y < p.y - rangey)
        EnemyRecycle();  // no kill, no reward
}

void NormalEnemy::EnemyRecycle() {
    EnemyBase::EnemyRecycle();
    if (game) game->Nowenemynum(game->Nowenemynum() - 1);
    // A call left pending would cut short the next life's protection: born at 0 s, recycled at 1.5
    // and reborn at 1.7, the enemy could be culled from 2.0 on.
    if (IsInvoking(kCantdisappearborn)) CancelInvoke(kCantdisappearborn);
    PoolManager::getInstance().RecyclePoolObj(EnemyID, &gameObject());
}

void NormalEnemy::RepelEnemy(engine::Vec3 damagepos, int damage) {
    if (isattracttingbyhole) {
        // A pulled enemy is not pushed.
        Hp(engine::subtractHeld(Hp(), damage));
        hurtwhite(damage);
        return;
    }
    EnemyBase::RepelEnemy(damagepos, damage);
    canfollow = false;  // chasing would undo the push
}

void NormalEnemy::resumereple() {
    EnemyBase::resumereple();
    // A hole may catch the enemy during its push; the chase then stays off until BlackHoleEscape.
    if (!isattracttingbyhole) canfollow = true;
}

void NormalEnemy::BlackHoleDamage(engine::Vec3 damagepos, int damage) {
    EnemyBase::BlackHoleDamage(damagepos, damage);
    isattracttingbyhole = true;
    canfollow = false;
}

void NormalEnemy::BlackHoleEscape() {
    EnemyBase::BlackHoleEscape();
    isattracttingbyhole = false;
    canfollow = true;
}

// Setting isdead first makes a second call return at once, so one enemy pays only once. After the
// battle has ended the kill and the gold are not counted, but the enemy still vanishes. DropReward
// is not called here, so this death gives no exp.
void NormalEnemy::AttackChangeGold() {
    if (isdead) return;
    isdead = true;
    if (!game->battleEnded()) {
        game->TotalDestroyEnemy(game->TotalDestroyEnemy() + 1);
        game->TotalGetGold(engine::addHeld(game->TotalGetGold(), 1));
    }
    // Placed before recycling, while the enemy still stands where it died.
    DeathPuff::At(transform().position());
    EnemyRecycle();
}

void NormalEnemy::DropReward() {
    if (game) game->Exp(engine::addHeld(game->Exp(), exp));
}
