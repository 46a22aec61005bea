#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "enemies/NormalEnemy.h"
#include "foundation/events/EventNamePath.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/render/SpriteRenderer.h"

using engine::Vec3;

namespace {

using enemytest::BattleTest;
using enemytest::EventRecorder;
using enemytest::PatchedData;

// Tables whose numbers show the strength rule: 1001 with Hp 7 and atk 4, 1002 with Hp 25 and
// atk 3, the boss with 12000 and 40.
struct StrengthData {
    PatchedData data;
    StrengthData() {
        data.set("Enemy.json", "1001", "Hp", 7);
        data.set("Enemy.json", "1001", "atk", 4);
        data.set("Enemy.json", "1002", "Hp", 25);
        data.set("Enemy.json", "1002", "atk", 3);
        data.set("Enemy.json", "3001", "Hp", 12000);
        data.set("Enemy.json", "3001", "atk", 40);
        data.set("Enemy.json", "1003", "Prop", "003");
        data.set("Enemy.json", "1004", "Prop", "009");
    }
};

// StrengthData has to be the first base: bases are constructed in the order listed, so the tables
// are patched before BattleTest receives data.path(). As an ordinary member it would be
// constructed only after BattleTest.
class EnemyStrength : private StrengthData, public BattleTest {
protected:
    EnemyStrength() : BattleTest(data.path()) {}
};

// Exact arithmetic gives 1.2 x 25 = 30, but in single precision the product lands just above 30
// and its ceiling is 31. The expected 31 therefore fails if the product is computed in double from
// the decimal 1.2, or rounded to nearest.
TEST_F(EnemyStrength, HitPointsAndAttackAreTheCeilingOfTheSinglePrecisionProduct) {
    struct Case {
        const char* id;
        float strength;
        int hp, attack;
    } cases[] = {
        {"1001", 2.5f, 18, 10},  // 2.5 x 7 = 17.5, 2.5 x 4
        {"1002", 1.2f, 31, 4},   // 1.2f x 25 is 30.0000019, 1.2f x 3 is 3.6
        {"1001", 1.0f, 7, 4},
        {"3001", 2.5f, 12000, 40},  // the boss takes the table unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " x " + std::to_string(c.strength));
        EnemyBase* e = spawn(c.id, 3, 0, c.strength);
        EXPECT_EQ(e->Hp(), c.hp);
        EXPECT_EQ(e->attack, c.attack);
        // A lower bound is checked here, not one exact speed. The current and initial speed must
        // agree at birth, since effects such as IceTimer put the enemy back to initspeed.
        EXPECT_GE(e->nowspeed, 0.7f);
        EXPECT_EQ(e->nowspeed, e->initspeed);
    }
}

TEST_F(EnemyStrength, PropSetsExperienceOnlyForTheKnownCodes) {
    EXPECT_EQ(spawn("1001", 3, 0)->exp, 1);   // "002"
    EXPECT_EQ(spawn("1003", 3, 0)->exp, 10);  // "003"
    EXPECT_EQ(spawn("2001", 3, 0)->exp, 50);  // "004"
    // "009" leaves the value the object had.
    EnemyBase* other = spawn("1004", 3, 0);
    // 7 is none of the values set by the codes above (1, 10 and 50), so finding it again after the
    // second spawn shows that Init left the field alone.
    other->exp = 7;
    other->EnemyRecycle();
    // The second spawn must return the very object that was recycled. With another object the
    // check on exp would say nothing, so the test stops here.
    ASSERT_EQ(spawn("1004", 3, 0), other);
    EXPECT_EQ(other->exp, 7);
}

class EnemyBaseTest : public BattleTest {};

TEST_F(EnemyBaseTest, NamesAreTheIdFollowedByTheRaisedCreatedCounter) {
    // With the counter at 36 the next spawn raises it to 37 before the name is built, which gives
    // "1001" + "37" = "100137".
    game->TotalCreateEnemy(36);
    EnemyBase* a = spawn("1001", 3, 0);
    EnemyBase* b = spawn("1001", -3, 0);
    EXPECT_EQ(a->gameObject().name(), "100137");
    EXPECT_EQ(b->gameObject().name(), "100138");
    EXPECT_EQ(game->TotalCreateEnemy(), 38);
    EXPECT_EQ(a->EnemyID, "1001");

    // A reused enemy gets a new name, never one of before.
    a->EnemyRecycle();
    EnemyBase* again = spawn("1001", 3, 0);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->gameObject().name(), "100139");
}

TEST_F(EnemyBaseTest, AnUnknownEnemyIdStopsInitBeforeTheCounter) {
    // The object is taken straight from the pool of "1001" so that Init can then be called with an
    // id different from the pool's, which makes the table lookup fail.
    engine::GameObject* o =
        PoolManager::getInstance().GetPoolObj(PoolType::enemy, "1001", engine::Vec2(3, 0));
    auto* e = o->getComponent<EnemyBase>();
    EXPECT_THROW(e->Init(player, "9999", 1), engine::Error);
    EXPECT_EQ(game->TotalCreateEnemy(), 0);
    // With no hit points it is not a death: nothing is counted or given.
    frames(3);
    EXPECT_EQ(game->TotalDestroyEnemy(), 0);
    EXPECT_EQ(game->Nowenemynum(), 0);
    EXPECT_EQ(game->Exp(), 0);
}

// At x = 0.2 the enemy overlaps the player from the start. The first hit lands at once, shown
// after 0.1 s, and by 2.5 s the hits at about 0, 1 and 2 s add up to three times the attack.
TEST_F(EnemyBaseTest, ContactHurtsThePlayerOncePerSecond) {
    EnemyBase* e = spawn("1001", 0.2f, 0);
    int start = control->Hp();
    seconds(0.1f);
    EXPECT_EQ(control->Hp(), start - e->attack);
    seconds(2.4f);  // touching without break for 2.5 s: at 0, about 1 and about 2 s
    EXPECT_EQ(control->Hp(), start - 3 * e->attack);
}

TEST_F(EnemyBaseTest, AHitFlashesReportsAndAKillingHitDoesNotFlash) {
    // The event's payload holds the damage first and the enemy's position second.
    EventRecorder shown(EventNamePath::EnemyHurtDamageTextShow);
    EnemyBase* e = spawn("1001", 3, 0);
    auto& material = e->spriteRenderer->material();
    e->TakeDamage(2);
    EXPECT_EQ(material.GetInt("_BeAttack"), 1);
    ASSERT_EQ(shown.payloads.size(), 1u);
    EXPECT_EQ(shown.payloads[0].at(0).asInt(), 2);
    EXPECT_EQ(shown.payloads[0].at(1).asVector().x, e->transform().position().x);
    // The flash ends by a timer of its own, which has run out by 0.35 s.
    seconds(0.35f);
    EXPECT_EQ(material.GetInt("_BeAttack"), 0);

    e->TakeDamage(0);  // no number, no flash
    EXPECT_EQ(shown.payloads.size(), 1u);
    EXPECT_EQ(material.GetInt("_BeAttack"), 0);

    // The enemy has 6 hit points left after the first hit, so 100 kills it. The number is still
    // reported, but the flash property must stay 0.
    e->TakeDamage(100);
    EXPECT_EQ(shown.payloads.size(), 2u);
    EXPECT_EQ(material.GetInt("_BeAttack"), 0);
}

// Recycled in the middle of its flash (culled, or the battle's end), an enemy comes back from
// its pool drawn normal after its first frame, and flashes again on its next hit.
TEST_F(EnemyBaseTest, AnEnemyPooledWhileFlashingComesBackUnflashed) {
    EnemyBase* e = spawn("1001", 3, 0);
    auto& material = e->spriteRenderer->material();
    e->TakeDamage(1);
    ASSERT_EQ(material.GetInt("_BeAttack"), 1);
    e->EnemyRecycle();
    EnemyBase* again = spawn("1001", 3, 0);
    ASSERT_EQ(again, e);
    frames(1);
    EXPECT_EQ(material.GetInt("_BeAttack"), 0);
    again->TakeDamage(1);
    EXPECT_EQ(material.GetInt("_BeAttack"), 1);
    seconds(0.35f);
    EXPECT_EQ(material.GetInt("_BeAttack"), 0);
}

TEST_F(EnemyBaseTest, DeathComesAtTheNextFrameAndOnlyOnce) {
    EventRecorder kills(EventNamePath::DefeteNumUpate);
    EventRecorder exp(EventNamePath::PlayerExpUIUpdate);
    EnemyBase* e = spawn("1001", 3, 0);
    EXPECT_EQ(game->Nowenemynum(), 1);
    e->TakeDamage(100);
    e->TakeDamage(5);  // hits past zero still count and report
    EXPECT_EQ(e->Hp(), tableHp("1001") - 105);
    EXPECT_TRUE(kills.payloads.empty());
    EXPECT_FALSE(e->IsEnemydie());

    frames(1);
    EXPECT_TRUE(e->IsEnemydie());
    EXPECT_FALSE(e->gameObject().activeSelf());  // back in its pool
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    EXPECT_EQ(game->Nowenemynum(), 0);
    ASSERT_EQ(exp.payloads.size(), 1u);
    EXPECT_EQ(exp.payloads[0].asInt(), 1);

    e->EenmyDie();
    frames(3);
    EXPECT_EQ(game->TotalDestroyEnemy(), 1);
    EXPECT_EQ(kills.payloads.size(), 1u);
}

// Damage from the tables is any int: every way of hurting an enemy keeps its health inside the
// int range however hard and often it is hit (the largest damage twice, the least twice), and
// the death still comes once, at the next frame.
TEST_F(EnemyBaseTest, HealthStaysInTheIntRangeThroughEveryKindOfHit) {
    using Hit = void (*)(EnemyBase&, int);
    const struct {
        const char* name;
        Hit hit;
    } hits[] = {
        {"TakeDamage", [](EnemyBase& e, int d) { e.TakeDamage(d); }},
        {"DecelerateSpeedDamage", [](EnemyBase& e, int d) { e.DecelerateSpeedDamage(3, 0.5f, d); }},
        {"IceDamage", [](EnemyBase& e, int d) { e.IceDamage(5, d); }},
        {"RepelEnemy", [](EnemyBase& e, int d) { e.RepelEnemy(Vec3(0, 0, 0), d); }},
        {"BlackHoleDamage", [](EnemyBase& e, int d) { e.BlackHoleDamage(Vec3(0, 0, 0), d); }},
        {"bleeding",
         [](EnemyBase& e, int d) {
             e.HpDiscrease(3, 1, d, 0);
             e.HpDiscreaseTimer();
         }},
    };
    EventRecorder kills(EventNamePath::DefeteNumUpate);
    for (const auto& h : hits) {
        for (const char* kind : {"1001", "2001", "3001"}) {
            SCOPED_TRACE(std::string(h.name) + " on " + kind);
            EnemyBase* e = spawn(kind, 3, 0);
            h.hit(*e, engine::kIntMax);
            h.hit(*e, engine::kIntMax);
            EXPECT_EQ(e->Hp(), engine::kIntMin);
            e->Hp(5);
            h.hit(*e, engine::kIntMin);  // as no data the check passes has it
            h.hit(*e, engine::kIntMin);
            EXPECT_EQ(e->Hp(), engine::kIntMax);
            if (std::string(kind) == "3001") {
                e->EnemyRecycle();  // the boss's death ends the battle
                continue;
            }
            const std::size_t before = kills.payloads.size();
            e->TakeDamage(engine::kIntMax);
            e->TakeDamage(engine::kIntMax);
            frames(2);  // an elite's object is gone then; an ordinary one is back in its pool
            EXPECT_EQ(kills.payloads.size(), before + 1);
        }
    }
}

// The first bleeding starts at 0 s and ticks at 1 s. The second starts at 1.5 s and replaces it,
// so the old ticks due at 2 and 3 s must not appear.
TEST_F(EnemyBaseTest, BleedingTicksEverySecondAndANewOneRestartsTheCount) {
    EnemyBase* e = spawn("1001", 3, 0);
    // The 8 hit points of "1001" would not survive a tick of 10, so they are raised far enough for
    // all four ticks.
    e->Hp(1000);
    e->HpDiscrease(3, 1.0f, 10, 0);
    frames(45);
    EXPECT_EQ(e->Hp(), 1000);
    frames(45);
    EXPECT_EQ(e->Hp(), 990);         // the tick at 1 s
    e->HpDiscrease(3, 1.0f, 10, 0);  // at 1.5 s: ticks at 2.5, 3.5 and 4.5 s, none after
    std::vector<int> hp;
    // Samples are taken at 2.25 s and then every half second up to 5.25 s, a quarter second away
    // from each tick, so a tick that is a frame early or late does not change the result. The
    // first sample, still 990, shows that the old tick at 2 s is gone.
    frames(45);
    hp.push_back(e->Hp());
    for (int i = 0; i < 6; ++i) {
        frames(30);
        hp.push_back(e->Hp());
    }
    EXPECT_EQ(hp, (std::vector<int>{990, 980, 980, 970, 970, 960, 960}));
    frames(120);
    EXPECT_EQ(e->Hp(), 960);
}

TEST_F(EnemyBaseTest, BleedingEndsAtTheFirstTickAfterDeath) {
    EnemyBase* e = spawn("1001", 3, 0);
    // The tick is due at 60 frames and the enemy dies after 1. After 71 frames that tick has come
    // due on the dead enemy, and its timer must no longer be scheduled.
    e->HpDiscrease(3, 1.0f, 10, 0);
    e->TakeDamage(100);
    frames(1);
    ASSERT_TRUE(e->IsEnemydie());
    frames(70);
    EXPECT_FALSE(e->IsInvoking("HpDiscreaseTimer"));
}

TEST_F(EnemyBaseTest, ANewLifeCarriesNoBleedingOrSlowOfTheLastOne) {
    EnemyBase* e = spawn("1001", 3, 0);
    e->HpDiscrease(3, 1.0f, 10, 0);
    e->DecelerateSpeedDamage(3, 0.5f, 0);
    e->EnemyRecycle();
    frames(30);
    EnemyBase* again = spawn("1001", 3, 0);
    ASSERT_EQ(again, e);
    again->nowspeed = again->initspeed = 1.2f;
    frames(60);  // past the old tick
    EXPECT_EQ(again->Hp(), tableHp("1001"));
    again->DecelerateSpeedDamage(3, 0.5f, 0);  // a slow of this life lowers the speed
    EXPECT_FLOAT_EQ(again->nowspeed, 0.6f);
}

// The first slow would end at 3 s. The second comes at 1 s, leaves the speed at 0.6 instead of
// 0.3, and moves the end to 4 s. The checks at 3.5 s and 4.05 s lie on either side of that.
TEST_F(EnemyBaseTest, ASlowHalvesTheSpeedOnceAndASecondOneMovesTheRestore) {
    EnemyBase* e = spawn("1001", 3, 0);
    e->nowspeed = e->initspeed = 1.2f;
    e->DecelerateSpeedDamage(3, 0.5f, 0);
    EXPECT_FLOAT_EQ(e->nowspeed, 0.6f);
    frames(60);
    e->DecelerateSpeedDamage(3, 0.5f, 0);
    EXPECT_FLOAT_EQ(e->nowspeed, 0.6f);
    frames(150);  // 3.5 s after the first slow
    EXPECT_FLOAT_EQ(e->nowspeed, 0.6f);
    frames(33);  // 3 s and a bit after the second
    EXPECT_FLOAT_EQ(e->nowspeed, 1.2f);
}

TEST_F(EnemyBaseTest, KnockBackMakesATriggerForEightTenthsOfASecond) {
    // The cast is unchecked and relies on the template of "1001" carrying a NormalEnemy.
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 3, 0));
    auto* collider = e->gameObject().getComponent<engine::Collider2D>();
    // The first argument is the centre of the blast. The enemy at x = 3 stands to the right of x =
    // 2, so it is thrown towards +x.
    e->RepelEnemy(Vec3(2, 0, 0), 0);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_FALSE(e->canfollow);
    frames(20);
    EXPECT_GT(e->transform().position().x, 3.5f);  // thrown away from the blast
    frames(30);                                    // 0.83 s
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_TRUE(e->canfollow);
}

TEST_F(EnemyBaseTest, AKnockedBackEnemyComesOutOfItsPoolSolid) {
    EnemyBase* e = spawn("1001", 3, 0);
    auto* collider = e->gameObject().getComponent<engine::Collider2D>();
    e->RepelEnemy(Vec3(2, 0, 0), 0);
    e->TakeDamage(100);
    frames(1);
    ASSERT_FALSE(e->gameObject().activeSelf());
    // Going back to the pool does not make the collider solid, so it has to be solid again by the
    // time the next life starts.
    EXPECT_TRUE(collider->isTrigger());
    frames(60);  // "resumereple" comes due while it waits in the pool
    EnemyBase* again = spawn("1001", 3, 0);
    ASSERT_EQ(again, e);
    EXPECT_FALSE(collider->isTrigger());
}

TEST_F(EnemyBaseTest, ABlackHolePullStopsNearTheCentreAndTheTriggerStaysUntilEscape) {
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 3, 2));
    auto* collider = e->gameObject().getComponent<engine::Collider2D>();
    // At 1.5 units per second the 2 units to the centre take less than the 3 s allowed below.
    e->nowspeed = e->initspeed = 1.5f;
    e->BlackHoleDamage(Vec3(3, 0, 0), 0);
    EXPECT_TRUE(e->isattracttingbyhole);
    EXPECT_FALSE(e->canfollow);
    seconds(3);
    // The pull ends its own timer near the centre, but the enemy stays passable and does not chase
    // until BlackHoleEscape is called.
    EXPECT_FALSE(e->IsInvoking("BlackHoleTimer"));
    Vec3 stopped = e->transform().position();
    EXPECT_LT(Vec3::distance(stopped, Vec3(3, 0, 0)), 0.5f);
    EXPECT_TRUE(collider->isTrigger());
    frames(30);
    EXPECT_FLOAT_EQ(e->transform().position().y, stopped.y);  // no longer pulled, not chasing

    e->BlackHoleEscape();
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_TRUE(e->canfollow);
    EXPECT_FALSE(e->isattracttingbyhole);
}

TEST_F(EnemyBaseTest, APulledEnemyIsNotPushed) {
    auto* e = static_cast<NormalEnemy*>(spawn("1001", 3, 0));
    e->BlackHoleDamage(Vec3(3, 0, 0), 0);
    e->RepelEnemy(Vec3(2, 0, 0), 3);
    EXPECT_EQ(e->Hp(), tableHp("1001") - 3);
    EXPECT_FALSE(e->IsInvoking("resumereple"));
    EXPECT_FALSE(e->canfollow);
}

TEST_F(EnemyBaseTest, FreezingStopsTheEnemyUntilIceTimer) {
    EnemyBase* e = spawn("1001", 3, 0);
    auto* collider = e->gameObject().getComponent<engine::Collider2D>();
    e->IceDamage(5, 2);
    EXPECT_EQ(e->Hp(), tableHp("1001") - 2);
    EXPECT_EQ(e->nowspeed, 0);
    EXPECT_TRUE(collider->isTrigger());
    Vec3 at = e->transform().position();
    frames(30);
    EXPECT_FLOAT_EQ(e->transform().position().x, at.x);
    e->IceTimer();
    EXPECT_EQ(e->nowspeed, e->initspeed);
    EXPECT_FALSE(collider->isTrigger());
}

TEST_F(EnemyBaseTest, DrainHealsThePlayerByOne) {
    EnemyBase* e = spawn("1001", 3, 0);
    // Setting a known value first lets the gain be read as exactly one point.
    control->Hp(500);
    e->AttackSuckHp();
    EXPECT_EQ(control->Hp(), 501);
}

TEST_F(EnemyBaseTest, EnemiesCloseToThePlayerFaceRightAndFarOnesFaceThePlayer) {
    EnemyBase* left = spawn("1001", -3, 0);
    EnemyBase* near = spawn("1002", -0.5f, 0.6f);
    frames(2);
    // playerRight and playerLeft are scales, and the sign of x mirrors the sprite: facing right
    // means a negative x.
    EXPECT_EQ(left->transform().localScale().x, left->playerRight.x);
    EXPECT_LT(left->playerRight.x, 0);
    EXPECT_EQ(near->transform().localScale().x, near->playerRight.x);
    EnemyBase* right = spawn("1001", 3, 0);
    frames(2);
    EXPECT_EQ(right->transform().localScale().x, right->playerLeft.x);
}

}  // namespace
