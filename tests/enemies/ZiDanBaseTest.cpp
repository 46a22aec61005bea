/*
 * Launches weapon objects at enemies in a small battle and checks their damage, effects, size,
 * range and return to the pool. Most tests put a fitted weapon in the player's dictionary, place a
 * bare trigger object on an enemy, call Init and run a few frames so that the contact is noticed.
 * Fittings go in before Init, because damage, flags, range and scale are already checked right
 * after it. The tests of recycling take their objects from pool 305 instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "enemies/NormalEnemy.h"
#include "enemies/ZiDanBase.h"
#include "foundation/events/EventNamePath.h"
#include "platform/base/Error.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using enemytest::BattleTest;
using enemytest::EventRecorder;
using enemytest::PatchedData;

// Power accessories worth 0.25 each, and weapons whose damage shows the rounding.
struct WeaponNumbers {
    PatchedData data;
    WeaponNumbers() {
        data.set("WeaponPeijian.json", "1000", "dps_1", 0.25);
        data.set("Weapon.json", "300", "Hurt", 10);
        data.set("Weapon.json", "301", "Hurt", 10);
        data.set("Weapon.json", "302", "Hurt", 10);
        // In float arithmetic 1.2f x 10 rounds to exactly 12, so its ceiling stays 12, while 1.2f
        // x 25 and 1.2f x 50 land just above 30 and 60 and become 31 and 61. Hurt values of 10
        // alone would not show that step.
        data.set("Weapon.json", "303", "Hurt", 25);
        data.set("Weapon.json", "304", "Hurt", 50);
        data.set("Weapon.json", "302", "Parts", json::Value::array({1000}));
    }
};

// WeaponNumbers is the first base, so the tables are patched before BattleTest's constructor
// receives their path, and they outlive the battle when both are destroyed. Swapping the two bases
// would read `data` before it exists.
class ZiDanBaseTest : private WeaponNumbers, public BattleTest {
protected:
    ZiDanBaseTest() : BattleTest(data.path()) {}

    // A weapon of the player with these accessories and `golds` gold parts.
    void fit(const std::string& id, std::vector<Peijian> peijians, int golds = 0) {
        Weapon w;
        w.peijianlist = std::move(peijians);
        for (int i = 0; i < golds; ++i) w.weaponParts.push_back({WeaponPartAttribute::gold, 0});
        control->NowWeaponDic.add(id, w);
    }
    // A bare weapon object: a small trigger circle with the base behaviour.
    ZiDanBase* shot(float x, float y, Vec3 scale = Vec3(1, 1, 1)) {
        GameObject* o = GameObject::Create("shot");
        // Position and scale are set before ZiDanBase is added, so the behaviour finds the object
        // as the test described it.
        o->transform().setPosition(Vec3(x, y, 0));
        o->transform().setLocalScale(scale);
        auto* c = o->addComponent<engine::Collider2D>();
        c->setRadius(0.2f);
        c->setIsTrigger(true);
        return o->addComponent<ZiDanBase>();
    }
    // An enemy that stands still where it is put.
    EnemyBase* still(const std::string& id, float x, float y) {
        EnemyBase* e = spawn(id, x, y);
        // An enemy that walked off would miss the shot placed on it. Tests that check freezing or
        // an unchanged speed call spawn directly, because a speed of 0 here would prove nothing.
        e->nowspeed = e->initspeed = 0;
        return e;
    }
};

TEST_F(ZiDanBaseTest, OneHitDealsTheCeilingOfHurtTimesTheFittings) {
    struct Case {
        const char* id;
        int powers, golds, damage;
    } cases[] = {
        {"300", 2, 1, 17},                                        // 0.25 x 2 + 1 + 0.2 = 1.7
        {"301", 0, 0, 10}, {"302", 0, 1, 12}, {"303", 0, 1, 31},  // 1.2f x 25 is just over 30
        {"304", 0, 1, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        fit(c.id, std::vector<Peijian>(c.powers, Peijian::power), c.golds);
        // No enemy stands at this spot and no frame runs: only the numbers that Init computes are
        // under test.
        ZiDanBase* z = shot(-3, -3);
        z->Init(player, c.id);
        EXPECT_EQ(z->nowattaack, c.damage);
        EXPECT_EQ(z->WeaponPoolName, c.id);
    }
}

TEST_F(ZiDanBaseTest, AHitTakesTheLaunchDamageFromTheEnemy) {
    fit("300", {Peijian::power, Peijian::power}, 1);
    EnemyBase* e = still("1003", 3, 3);
    e->Hp(100);
    ZiDanBase* z = shot(3, 3);
    z->Init(player, "300");
    // The shot lies on the enemy during all three frames, yet only one hit of 17 is taken, leaving
    // 83.
    frames(3);
    EXPECT_EQ(e->Hp(), 100 - 17);
}

TEST_F(ZiDanBaseTest, AnUnknownWeaponStopsTheLaunch) {
    ZiDanBase* z = shot(0, 0);
    EXPECT_THROW(z->Init(player, "999"), engine::Error);
}

TEST_F(ZiDanBaseTest, OneShotHitsEachEnemyOnceEvenWhenPassingBack) {
    std::vector<EnemyBase*> enemies = {still("1003", 2, 4), still("1003", 3, 4),
                                       still("1003", 4, 4)};
    for (EnemyBase* e : enemies) e->Hp(1000);
    ZiDanBase* z = shot(1, 4);
    z->Init(player, "301");
    // Moves the shot in 40 equal steps with a frame after each. From 1 to 5 a step is 0.1, less
    // than the shot's radius of 0.2, so no enemy is jumped over.
    auto sweep = [&](float from, float to) {
        for (int i = 0; i <= 40; ++i) {
            z->transform().setPosition(Vec3(from + (to - from) * i / 40.0f, 4, 0));
            frames(1);
        }
    };
    sweep(1, 5);
    sweep(5, 1);
    // Weapon 301 deals 10 without fittings. The way back crosses the enemies again, and a second
    // hit would leave 980 instead of 990.
    for (EnemyBase* e : enemies) EXPECT_EQ(e->Hp(), 990);
    EXPECT_EQ(z->attackenemylist.size(), 3u);

    z->Init(player, "301");  // a new launch forgets its hits
    EXPECT_TRUE(z->attackenemylist.empty());
    // The last sweep left the shot at x = 1, so this one only has to reach the first enemy at x =
    // 2, whose health goes from 990 to 980.
    sweep(1, 2);
    EXPECT_EQ(enemies[0]->Hp(), 980);
}

TEST_F(ZiDanBaseTest, TheGoldWeaponDealsNoDamageAndTurnsOnlyOrdinaryEnemies) {
    EventRecorder shown(EventNamePath::EnemyHurtDamageTextShow);
    EnemyBase* normal = still("1003", 3, 3);
    EnemyBase* elite = still("2001", -3, 3);
    ZiDanBase* a = shot(3, 3);
    ZiDanBase* b = shot(-3, 3);
    a->Init(player, "317");
    b->Init(player, "317");
    frames(3);
    // The turned enemy leaves the field, gives one gold and counts as destroyed, but brings no
    // experience. The elite keeps its full table health, and no damage text is raised for either
    // of them.
    EXPECT_FALSE(normal->gameObject().activeSelf());
    EXPECT_EQ(game->TotalGetGold(), 1);
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    EXPECT_EQ(game->Exp(), 0);
    EXPECT_EQ(elite->Hp(), tableHp("2001"));
    EXPECT_TRUE(elite->gameObject().activeSelf());
    EXPECT_TRUE(shown.payloads.empty());
}

TEST_F(ZiDanBaseTest, TheFreezingAreaOnlyFreezesAndDamages) {
    fit("314", {Peijian::bleeding, Peijian::decelerate, Peijian::repel});
    EnemyBase* e = spawn("1003", 3, 3);
    e->Hp(1000);
    ZiDanBase* z = shot(3, 3);
    // The second argument names the pool the object stands for, the third the weapon whose numbers
    // and accessories it carries. Here the hit deals 314's damage of 30, but the accessory flags
    // set at launch start none of their timers on the enemy.
    z->Init(player, "314_freeze", "314");
    EXPECT_TRUE(z->isbleeding);  // the weapon's own shots would carry them
    frames(3);
    EXPECT_EQ(e->Hp(), 1000 - 30);
    EXPECT_EQ(e->nowspeed, 0);
    EXPECT_TRUE(e->gameObject().getComponent<engine::Collider2D>()->isTrigger());
    EXPECT_FALSE(e->IsInvoking("HpDiscreaseTimer"));
    EXPECT_FALSE(e->IsInvoking("DecelerateSpeedTimer"));
    EXPECT_FALSE(e->IsInvoking("resumereple"));
}

TEST_F(ZiDanBaseTest, OnlyTheFreezingAreaFreezesNotTheTalismansShellOrItsStandingEffect) {
    fit("314", {Peijian::bleeding});
    struct Case {
        const char* pool;
        float x;
    };
    for (const Case& c : {Case{"314", 3}, Case{"314_zhuque", -3}}) {
        SCOPED_TRACE(c.pool);
        EnemyBase* e = spawn("1003", c.x, 3);
        const float speed = e->nowspeed;
        // A pooled object keeps nothing of its last launch: the last one froze.
        ZiDanBase* z = shot(c.x, 3);
        // No frame runs between the two launches, so the freezing one cannot hit. Whatever freezes
        // the enemy afterwards could only be state that the second Init failed to clear.
        z->Init(player, "314_freeze", "314");
        z->Init(player, c.pool, "314");
        frames(3);
        EXPECT_EQ(e->nowspeed, speed);
        EXPECT_FALSE(e->gameObject().getComponent<engine::Collider2D>()->isTrigger());
        EXPECT_TRUE(e->IsInvoking("HpDiscreaseTimer"));
    }
}

TEST_F(ZiDanBaseTest, EffectsComeOnlyFromKindsTheWeaponNames) {
    fit("300", {Peijian::bleeding, Peijian::repel});
    fit("309", {Peijian::bleeding, Peijian::decelerate});  // 309 names neither
    fit("303", {Peijian::decelerate});
    ZiDanBase* z = shot(0, 0);
    // One object goes through all three launches, so a flag that Init only ever set would still be
    // true from weapon 300 when 309 is checked.
    z->Init(player, "300");
    EXPECT_TRUE(z->isbleeding);
    EXPECT_TRUE(z->isrepel);
    EXPECT_FALSE(z->isdecelerate);
    z->Init(player, "309");
    EXPECT_FALSE(z->isbleeding);
    EXPECT_FALSE(z->isdecelerate);
    z->Init(player, "303");
    EXPECT_TRUE(z->isdecelerate);
    EXPECT_FALSE(z->issuckhp);
}

TEST_F(ZiDanBaseTest, HitsOfTheDrainWeaponAndItsPoisonHealThePlayer) {
    control->Hp(500);
    EnemyBase* a = still("1003", 3, 3);
    EnemyBase* b = still("1003", -3, 3);
    a->Hp(1000);
    b->Hp(1000);
    ZiDanBase* drain = shot(3, 3);
    ZiDanBase* poison = shot(-3, 3);
    drain->Init(player, "318");
    poison->Init(player, "318_du", "318");
    EXPECT_TRUE(poison->issuckhp);
    frames(3);
    // One point comes from the drain weapon's hit and one from its poison object: 500 + 1 + 1.
    // Three frames of contact add no more.
    EXPECT_EQ(control->Hp(), 502);
}

TEST_F(ZiDanBaseTest, SizeAndRangeFollowTheWeaponsKindsOnEveryLaunch) {
    fit("300", {Peijian::range, Peijian::size, Peijian::size});
    fit("302", {Peijian::range, Peijian::size});  // 302 names neither here
    ZiDanBase* z = shot(0, 0, Vec3(2, 1, 1));
    // A hundred launches must give the result of one, so Init has to start from the object's base
    // scale and range each time. Two size accessories add up, 1 + 0.12 + 0.12 = 1.24, and do not
    // multiply to 1.2544; the factor applies to each axis, turning 2 into 2.48.
    for (int launch = 1; launch <= 100; ++launch) z->Init(player, "300");
    EXPECT_FLOAT_EQ(z->attackrange, 6.3f * 1.2f);
    EXPECT_FLOAT_EQ(z->transform().localScale().x, 2 * 1.24f);
    EXPECT_FLOAT_EQ(z->transform().localScale().y, 1.24f);

    ZiDanBase* plain = shot(0, 0, Vec3(2, 1, 1));
    plain->Init(player, "302");
    EXPECT_FLOAT_EQ(plain->attackrange, 6.3f);
    EXPECT_FLOAT_EQ(plain->transform().localScale().x, 2);

    ZiDanBase* far = shot(0, 0);
    // An object's own base range takes the place of the usual 6.3 and is scaled in the same way,
    // to 9.6.
    far->baserange = 8;
    far->Init(player, "300");
    EXPECT_FLOAT_EQ(far->attackrange, 8 * 1.2f);
}

TEST_F(ZiDanBaseTest, AnObjectPastItsRangeGoesBackToItsPoolOnce) {
    GameObject* o =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", engine::Vec2(0, 0));
    auto* z = o->getComponent<ZiDanBase>();
    z->Init(player, "305");
    z->JudgeAttackOutofRange();
    EXPECT_TRUE(o->activeSelf());
    // The limit is 6.3 in the plane. With the depth of 5 counted, the distance would be about 7.96
    // and the object would already be gone here.
    o->transform().setPosition(Vec3(6.2f, 0, -5));  // depth does not count
    z->JudgeAttackOutofRange();
    EXPECT_TRUE(o->activeSelf());
    o->transform().setPosition(Vec3(6.4f, 0, -5));
    z->JudgeAttackOutofRange();
    EXPECT_FALSE(o->activeSelf());
    z->DestroyRecycle();  // ending twice is harmless
    GameObject* again =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", engine::Vec2(0, 0));
    EXPECT_EQ(again, o);
    // Had the second DestroyRecycle put the object into the pool twice, this request would hand
    // out `o` again while it is in use.
    GameObject* fresh =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", engine::Vec2(0, 0));
    EXPECT_NE(fresh, o);
}

TEST_F(ZiDanBaseTest, TheStartingBlastHitsWhereItWasLaunchedAndEndsWithItsEffect) {
    EnemyBase* inside = still("1003", 0.8f, 0.3f);
    EnemyBase* outside = still("1003", 2.5f, 0);
    inside->Hp(1000);
    outside->Hp(1000);
    GameObject* o =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", engine::Vec2(0, 0));
    o->getComponent<ZiDanBase>()->Init(player, "305");
    // From the launch point the enemies are about 0.85 and 2.5 away, from here about 2.8 and 4.5.
    // A blast that followed the player would therefore miss the inner enemy as well.
    player->transform().setPosition(Vec3(-2, 0, 0));  // the blast does not follow
    frames(3);
    EXPECT_EQ(inside->Hp(), 1000 - 14);
    EXPECT_EQ(outside->Hp(), 1000);
    EXPECT_TRUE(o->activeSelf());
    seconds(1);
    EXPECT_FALSE(o->activeSelf());  // its particle effect stopped by itself
    EXPECT_EQ(inside->Hp(), 1000 - 14);

    GameObject* next =
        PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", engine::Vec2(0, 0));
    // The next check means something only if this is the same object, whose list of hits still
    // held the enemy until Init cleared it.
    ASSERT_EQ(next, o);
    next->getComponent<ZiDanBase>()->Init(player, "305");
    frames(3);
    EXPECT_EQ(inside->Hp(), 1000 - 28);  // a new launch hits it again
}

}  // namespace
