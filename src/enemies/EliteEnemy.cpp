/*
 * Specialises the common enemy into one that shrugs off status effects and pays out a treasure
 * box. Its damage overrides lower the hit points but leave the shared effects object alone, so no
 * slow, push, pull or freeze begins. Spawning, contact damage and the death sequence stay with the
 * base class, which calls the movement and reward overrides here.
 */
#include "enemies/EliteEnemy.h"

#include "arsenal/TreasureBox.h"
#include "battle/GameController.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

void EliteEnemy::Init(engine::GameObject* newtarget, const std::string& enemyid,
                      float enemystrengthadd) {
    EnemyBase::Init(newtarget, enemyid, enemystrengthadd);
    // Replaces the 0.7 to 1.5 the base Init has just drawn, so this must come after it. Both speed
    // fields get the same value.
    float speed = engine::Random::Range(1.5f, 1.9f);
    nowspeed = speed;
    initspeed = speed;
    engine::Vec3 p = transform().position();
    transform().setPosition(engine::Vec3(p.x, p.y, -5));
}

void EliteEnemy::FollowPlayer() {
    engine::GameObject* player = target.get();
    if (!player || !r) return;
    engine::Vec2 pos = transform().position().xy();
    engine::Vec2 d = player->transform().position().xy() - pos;
    // Within half a unit it stands still and keeps its facing, so it does not overshoot the player
    // and flip from side to side.
    if (d.length() < 0.5f) return;
    r->MovePosition(pos + d.normalized() * (nowspeed * engine::Time::fixedDeltaTime()));
    nowplayerdirection = d.x > 0 ? playerRight : playerLeft;
    transform().setLocalScale(nowplayerdirection);
    transform().setLocalRotation(0);
}

void EliteEnemy::DecelerateSpeedDamage(int /*duration*/, float /*slowpercent*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
}

void EliteEnemy::RepelEnemy(engine::Vec3 /*damagepos*/, int damage) {
    Hp(engine::subtractHeld(Hp(), damage));
}

void EliteEnemy::BlackHoleDamage(engine::Vec3 /*damagepos*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
}

void EliteEnemy::IceDamage(int /*duration*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
}

// The elite is never frozen, so there is nothing to thaw.
void EliteEnemy::IceTimer() {}

void EliteEnemy::EnemyRecycle() {
    EnemyBase::EnemyRecycle();
    // Unlike its treasure box, the elite is not pooled, and its object ends here.
    engine::GameObject::Destroy(&gameObject());
}

void EliteEnemy::DropReward() {
    // Experience is granted before the box is fetched, so it is kept even when the pool gives
    // none.
    if (game) game->Exp(engine::addHeld(game->Exp(), exp));
    engine::Vec3 p = transform().position();
    engine::GameObject* box = PoolManager::getInstance().GetPoolObj(
        PoolType::reward, std::string(RewardPoolName::TreasureBox), engine::Vec2(p.x, p.y));
    if (!box) return;
    // A box back from the pool was opened before: collectable again.
    if (auto* treasure = box->getComponent<TreasureBox>()) treasure->Init();
    // Sent only once the box is collectable, with a reference to the box itself.
    EventUtil::SendMessage(EventNamePath::TreasureBoxDropAddTipsList, engine::ObjectRef(box));
}
