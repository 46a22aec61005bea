/*
 * Adapts the common enemy to a single boss fight by overriding what a hit, an arrival and a death
 * lead to. Every change of hit points made through Hp is announced to the HUD, and the status
 * overrides take the damage without starting the effect, which is what makes the boss immune.
 * Death reaches DropReward through the base class and settles the battle there.
 */
#include "enemies/Boss.h"

#include <vector>

#include "battle/BattleEnding.h"
#include "battle/GameController.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/config/TableText.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/GameObject.h"
#include "screens/FightView.h"
#include "screens/UIManager.h"

void Boss::Hp(int value) {
    hp = value;
    EventUtil::SendMessage(EventNamePath::BossHpChange, Hp());
}

void Boss::Init(engine::GameObject* newtarget, const std::string& enemyid,
                float /*enemystrengthadd*/) {
    // The strength factor passed in is dropped for 1. The base Init sets the hit points through
    // the virtual Hp, so a BossHpChange is already sent before InitBossHpBar.
    EnemyBase::Init(newtarget, enemyid, 1);
    EventUtil::SendMessage(EventNamePath::InitBossHpBar, Hp());
    Arrive();
}

void Boss::Arrive() {
    const TableText name =
        TableText::enemyName(EnemyID, EnemyConfig::getInstance().GetData(EnemyID));
    if (FightView* hud = FightView::Instance()) hud->BossArrive(gameObject(), name);
}

void Boss::DecelerateSpeedDamage(int /*duration*/, float /*slowpercent*/, int damage) {
    Hp(engine::subtractHeld(Hp(), damage));
}

void Boss::RepelEnemy(engine::Vec3 /*damagepos*/, int damage) {
    Hp(engine::subtractHeld(Hp(), damage));
}

void Boss::IceDamage(int /*duration*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
}

void Boss::IceTimer() {}

void Boss::EnemyRecycle() {
    EnemyBase::EnemyRecycle();
    // The boss is destroyed rather than returned to a pool.
    engine::GameObject::Destroy(&gameObject());
}

void Boss::DropReward() {
    BattleEnding::Settle(settlementData());
}

Boxed Boss::settlementData() const {
    // The survival seconds are the HUD's clock; without a HUD, the controller's.
    int seconds =
        FightView::Instance() ? FightView::Instance()->timervalue : (game ? game->timervalue : 0);
    // Without a controller, kills and gold are reported as 0.
    int kills = game ? game->TotalDestroyEnemy() : 0;
    int gold = game ? game->TotalGetGold() : 0;
    return Boxed::array({Boxed(0), Boxed(seconds), Boxed(kills), Boxed(gold)});
}
