/*
 * Runs the ordinary, elite and boss enemies through culling, damage, effects, death and crowding
 * in a simulated battle, and checks what the game's counters, the pools and the event listeners
 * show afterwards. A test spawns enemies through the fixture, moves or hits them, steps time with
 * frames() or seconds() at 60 frames a second, then reads the outcome. Event recorders are created
 * before the action they are meant to hear. An elite or boss object is destroyed on death, so
 * tests that go on past it hold an ObjectRef instead of using the old pointer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "enemies/Boss.h"
#include "enemies/DeathPuff.h"
#include "enemies/EliteEnemy.h"
#include "enemies/NormalEnemy.h"
#include "foundation/events/EventNamePath.h"
#include "platform/base/Error.h"
#include "platform/render/ParticleSystem.h"
#include "screens/FightView.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {

using enemytest::BattleTest;
using enemytest::EventRecorder;

class EnemyKinds : public BattleTest {
protected:
    // Counts the active children of the reward node. Inactive pooled ones and those already marked
    // for destruction are left out, and a missing node counts as zero.
    static int activeBoxes() {
        GameObject* node = GameObject::Find("PoolManager/RewardNodeParent");
        int n = 0;
        if (node)
            for (GameObject* c : node->children())
                if (c->activeSelf() && !c->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(EnemyKinds, AnOrdinaryEnemyOutsideTheStayBoxIsCulledOnlyAfterTwoSeconds) {
    EventRecorder kills(EventNamePath::DefeteNumUpate);
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 0, 0));
    float far = e->rangex + 6;  // walking at most 1.5 units a second keeps it outside
    e->transform().setPosition(Vec3(far, 0, 0));
    EXPECT_EQ(game->Nowenemynum(), 1);
    // 1.9 s and then 0.2 s more bracket the two-second limit: still there at 1.9, gone at 2.1. The
    // enemy count falls to 0, yet no kill is counted or announced.
    seconds(1.9f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(game->Nowenemynum(), 0);
    EXPECT_EQ(game->TotalDestroyEnemy(), 0);
    EXPECT_TRUE(kills.payloads.empty());
}

TEST_F(EnemyKinds, EveryDeathLeavesAShortPooledPuffWhereItDiedAndCullingNone) {
    // Looks the pool node up afresh on every call; while there is no such node the list is simply
    // empty.
    auto puffs = [] {
        std::vector<GameObject*> out;
        if (GameObject* node = GameObject::Find("PoolManager/ZiDanNodeParent"))
            for (GameObject* c : node->children())
                if (c->activeSelf() && c->getComponent<DeathPuff>()) out.push_back(c);
        return out;
    };
    struct Case {
        const char* id;
        float x;
    };
    for (Case c : {Case{"1001", 2}, Case{"2001", -2}, Case{"1001", 1}}) {
        SCOPED_TRACE(c.id);
        EnemyBase* e = spawn(c.id, c.x, 3);
        // Both speeds are zeroed so the enemy dies exactly at c.x; a single frame of walking would
        // already break the float comparison below.
        e->nowspeed = e->initspeed = 0;
        e->TakeDamage(e->Hp());
        frames(1);
        std::vector<GameObject*> shown = puffs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FLOAT_EQ(shown[0]->transform().position().x, c.x);
        EXPECT_GT(shown[0]->getComponent<engine::ParticleSystem>()->particleCount(), 0);
        // Waits out the puff's own lifetime plus 0.05 s, which is three frames, so rounding in the
        // time steps cannot leave it showing.
        seconds(shown[0]->getComponent<DeathPuff>()->seconds + 0.05f);
        EXPECT_TRUE(puffs().empty());  // back in its pool, for the next death
    }
    auto* gold = static_cast<NormalEnemy*>(spawn("1001", 0, 3));
    gold->AttackChangeGold();  // turned into gold: a kill, with its puff
    EXPECT_EQ(puffs().size(), 1u);
    seconds(1);
    auto* culled = static_cast<NormalEnemy*>(spawn("1001", 0, 0));
    culled->transform().setPosition(Vec3(culled->rangex + 6, 0, 0));
    seconds(2.2f);
    EXPECT_FALSE(culled->gameObject().activeSelf());
    EXPECT_TRUE(puffs().empty());
}

TEST_F(EnemyKinds, AnEnemyInsideTheStayBoxStays) {
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 0, 0));
    // rangex is above 7.8, so this spot lies beyond x = 3.8 but inside the box, and walking
    // towards the player only takes the enemy further in. The 2.5 s wait is longer than the two
    // seconds after which one outside is culled.
    e->transform().setPosition(Vec3(e->rangex - 4, 0, 0));
    seconds(2.5f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_GT(e->rangex, 2.8f + 5);  // the camera's half width and the margin
    EXPECT_FLOAT_EQ(e->rangey, 2.8f + 5);
}

TEST_F(EnemyKinds, APushedOrdinaryEnemyStopsChasingForEightTenthsOfASecond) {
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 3, 0));
    e->RepelEnemy(Vec3(2, 0, 0), 0);
    // 0.8 s is 48 frames: after 45 (0.75 s) the chase is still off, after 50 (0.83 s) it is on
    // again.
    frames(45);
    EXPECT_FALSE(e->canfollow);
    frames(5);
    EXPECT_TRUE(e->canfollow);
}

TEST_F(EnemyKinds, AnEliteIsImmuneToEveryEffectButTakesItsDamage) {
    EnemyBase* e = spawn("2001", 3, 0);
    auto* collider = e->gameObject().getComponent<engine::Collider2D>();
    EXPECT_GE(e->nowspeed, 1.5f);
    EXPECT_LE(e->nowspeed, 1.9f);
    EXPECT_EQ(e->transform().position().z, -5);
    // The spawn speed varies between 1.5 and 1.9, so it is remembered for the exact comparison
    // after the effects. A slow by half would turn 1.6 into 0.8.
    float speed = e->nowspeed;
    e->DecelerateSpeedDamage(3, 0.5f, 1);
    e->IceDamage(5, 2);
    e->RepelEnemy(Vec3(2, 0, 0), 3);
    e->BlackHoleDamage(Vec3(5, 0, 0), 4);
    // The damage of the four hits is their last argument: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(e->Hp(), tableHp("2001") - 10);
    EXPECT_EQ(e->nowspeed, speed);
    // A black hole that takes hold makes the collider a trigger and starts a timer, as the boss
    // test below shows; neither may happen to an elite.
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_FALSE(e->IsInvoking());
}

TEST_F(EnemyKinds, EveryEliteDeathDropsOneBoxWhereItDiedAndIsDestroyed) {
    EventRecorder tips(EventNamePath::TreasureBoxDropAddTipsList);
    EventRecorder exp(EventNamePath::PlayerExpUIUpdate);
    EnemyBase* first = spawn("2001", 3, 1);
    EnemyBase* second = spawn("2002", -3, -1);
    // Taken while both elites live: an ObjectRef turns false once its object is destroyed, whereas
    // first and second must not be followed after that.
    ObjectRef firstRef = &first->gameObject(), secondRef = &second->gameObject();
    first->TakeDamage(1000);
    frames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    ASSERT_EQ(tips.payloads.size(), 1u);
    GameObject* box = tips.payloads[0].asObject();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent()->name(), "RewardNodeParent");
    // The elite may still walk in the frame it dies: at up to 1.9 units a second that is about
    // 0.03, well within the 0.1 allowed.
    EXPECT_NEAR(box->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(box->transform().position().y, 1, 0.1f);
    ASSERT_FALSE(exp.payloads.empty());
    EXPECT_EQ(exp.payloads[0].asInt(), 50);

    second->TakeDamage(1000);  // a box already lies on the field
    frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(tips.payloads.size(), 2u);
    EXPECT_EQ(activeBoxes(), 2);
}

TEST_F(EnemyKinds, AnEliteWhoseBoxCannotBeMadeStillLeavesTheField) {
    // A pool named "TreasureBox" without a template: handing out a box fails.
    EXPECT_THROW(PoolManager::getInstance().GetPoolObj(PoolType::zidan, "TreasureBox", {0, 0}),
                 engine::Error);
    // The capture begins after the deliberate failure above, so that only what the elite's death
    // logs is counted.
    testsupport::LogCapture log;
    EnemyBase* elite = spawn("2001", 3, 0);
    ObjectRef ref = &elite->gameObject();
    elite->TakeDamage(1000);
    frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    EXPECT_EQ(log.count("TreasureBox"), 1);  // the failure is logged once
}

TEST_F(EnemyKinds, TheGoldHitTurnsOnlyOrdinaryEnemiesIntoOneGold) {
    EventRecorder shown(EventNamePath::EnemyHurtDamageTextShow);
    EnemyBase* normal = spawn("1001", 3, 0);
    EnemyBase* elite = spawn("2001", -3, 0);
    normal->AttackChangeGold();
    normal->AttackChangeGold();  // a second hit in the same step does nothing
    elite->AttackChangeGold();
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    EXPECT_EQ(game->TotalGetGold(), 1);
    EXPECT_EQ(game->Exp(), 0);
    // Zero although the elite still lives: only the ordinary enemy was counted in, and the double
    // hit took it out just once.
    EXPECT_EQ(game->Nowenemynum(), 0);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    EXPECT_FALSE(elite->IsEnemydie());
    EXPECT_TRUE(shown.payloads.empty());
}

TEST_F(EnemyKinds, TheBossIgnoresTheWaveStrengthAndAnnouncesItsBar) {
    EventRecorder change(EventNamePath::BossHpChange);
    EventRecorder bar(EventNamePath::InitBossHpBar);
    // Both recorders must already be listening, since the two events go out during the spawn. The
    // last argument is a wave strength of 3, which must leave health and attack at the table's
    // values.
    EnemyBase* boss = spawn("3001", 4, 0, 3);
    const int hp = tableHp("3001");
    EXPECT_EQ(boss->Hp(), hp);
    EXPECT_EQ(boss->attack, tableAttack("3001"));
    ASSERT_EQ(change.payloads.size(), 1u);
    ASSERT_EQ(bar.payloads.size(), 1u);
    EXPECT_EQ(change.payloads[0].asInt(), hp);
    EXPECT_EQ(bar.payloads[0].asInt(), hp);
    // Sequence numbers compare across recorders: the health value goes out before the bar is set
    // up.
    EXPECT_LT(change.seq[0], bar.seq[0]);

    boss->TakeDamage(20);
    EXPECT_EQ(change.payloads.back().asInt(), hp - 20);
}

TEST_F(EnemyKinds, TheBossIsImmuneToSlowFreezeAndPushButNotToTheBlackHole) {
    EnemyBase* boss = spawn("3001", 4, 0);
    auto* collider = boss->gameObject().getComponent<engine::Collider2D>();
    float speed = boss->nowspeed;
    boss->DecelerateSpeedDamage(3, 0.5f, 1);
    boss->IceDamage(5, 2);
    boss->RepelEnemy(Vec3(3, 0, 0), 3);
    EXPECT_EQ(boss->Hp(), tableHp("3001") - 6);
    EXPECT_EQ(boss->nowspeed, speed);
    EXPECT_FALSE(collider->isTrigger());
    // Comes last because it makes the collider a trigger, which would spoil the check just above.
    boss->BlackHoleDamage(Vec3(6, 0, 0), 0);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_TRUE(boss->IsInvoking("BlackHoleTimer"));
}

TEST_F(EnemyKinds, KillingTheBossOpensTheSettlementWithTheKillAlreadyCounted) {
    game->TotalGetGold(7);
    game->TotalDestroyEnemy(40);
    // With a HUD present, 80 in the settlement data would mean the time came from the game's
    // clock; without one the else branch overwrites it with 95.
    game->timervalue = 80;
    // The survival time is the HUD's clock when there is a HUD.
    if (FightView::Instance())
        FightView::Instance()->timervalue = 95;
    else
        game->timervalue = 95;
    auto* boss = static_cast<Boss*>(spawn("3001", 4, 0));
    ObjectRef ref = &boss->gameObject();
    boss->TakeDamage(12000);
    // The killing blow alone opens nothing. The screen comes with the next frame, and by then the
    // kill is added: 40 + 1 = 41, the same number the screen receives.
    EXPECT_TRUE(enemytest::ScreenProbe::openings().empty());
    frames(1);
    EXPECT_EQ(game->TotalDestroyEnemy(), 41);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game->Exp(), 0);  // the boss gives no experience
    ASSERT_EQ(enemytest::ScreenProbe::openings().size(), 1u);
    const auto& opening = enemytest::ScreenProbe::openings()[0];
    EXPECT_EQ(opening.screen, "SettlementView");
    ASSERT_TRUE(opening.data.is(Boxed::Kind::Array));
    ASSERT_EQ(opening.data.asArray().size(), 4u);
    EXPECT_EQ(opening.data.at(0).asInt(), 0);  // won
    EXPECT_EQ(opening.data.at(1).asInt(), 95);
    EXPECT_EQ(opening.data.at(2).asInt(), 41);
    EXPECT_EQ(opening.data.at(3).asInt(), 7);
}

}  // namespace

namespace {

using enemytest::BattleTest;

// Adds nothing to the fixture; it gives the crowding tests a suite name of their own.
class Crowd : public BattleTest {};

TEST_F(Crowd, SolidEnemiesPushEachOtherButNeverThePlayer) {
    EnemyBase* a = spawn("1001", 3, 0);
    EnemyBase* b = spawn("1001", 3.05f, 0);
    // With no walking speed, whatever separates the two comes from their colliders: they start
    // 0.05 apart, while circles of 0.3 need 0.6 to clear each other.
    a->nowspeed = b->nowspeed = 0;
    frames(30);
    float apart = Vec3::distance(a->transform().position(), b->transform().position());
    EXPECT_GT(apart, 0.5f);  // two circles of 0.3 no longer overlap

    std::vector<EnemyBase*> swarm;
    // Odd i go to the right and even i to the left, rising by 0.2: i = 3 stands at (1.5, 0.6).
    // Both sides press on the player for three seconds.
    for (int i = 0; i < 6; ++i) swarm.push_back(spawn("1003", 1.5f * (i % 2 ? 1 : -1), 0.2f * i));
    seconds(3);
    Vec3 p = player->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST_F(Crowd, AnEliteStopsHalfAUnitFromThePlayerAndStaysUpright) {
    EnemyBase* e = spawn("2001", 3, 0);
    e->transform().setLocalRotation(30);
    seconds(3);
    // Measured at the elite's own depth of -5; from z = 0 the depth alone would make the distance
    // about 5.
    EXPECT_NEAR(Vec3::distance(e->transform().position(), Vec3(0, 0, -5)), 0.5f, 0.05f);
    EXPECT_EQ(e->transform().localRotation(), 0);
}

}  // namespace
