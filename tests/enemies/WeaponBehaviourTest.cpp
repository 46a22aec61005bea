#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "enemies/Attack302.h"
#include "enemies/Attack308.h"
#include "enemies/Attack310.h"
#include "enemies/Buff.h"
#include "enemies/SeekingShell.h"
#include "enemies/WeaponAim.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Collider2D.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using enemytest::WeaponTest;

// Depth is left out because shots fly at kShotDepth, which would otherwise add to each distance.
float planeDistance(const engine::Behaviour* b, Vec3 to) {
    return Vec2::distance(b->transform().position().xy(), to.xy());
}

void collectActive(GameObject* node, const std::string& name, std::vector<GameObject*>& out) {
    for (GameObject* child : node->children()) {
        // An inactive node is skipped with everything below it, so an active child of a recycled
        // object is not counted.
        if (!child->activeSelf()) continue;
        if (child->name() == name) out.push_back(child);
        collectActive(child, name, out);
    }
}

// The active objects a pool has handed out (they keep their template's name).
std::vector<GameObject*> activeOf(const std::string& pool) {
    std::vector<GameObject*> out;
    // Without a PoolManager the list is simply empty.
    if (GameObject* root = GameObject::Find("PoolManager")) collectActive(root, pool, out);
    return out;
}

class WeaponBehaviourTest : public WeaponTest {};

// A rotation of 0 points towards +x and angles count counterclockwise. A stick pushed straight
// left has to give -180, not 180: the comparison is between plain numbers, so the two are not the
// same here.
TEST_F(WeaponBehaviourTest, LaunchDirectionFollowsTheStickOrTurnsAwayFromTheFacing) {
    struct Case {
        Vec2 stick;
        float facingX;
        float rotation;
    } cases[] = {
        {{0, 0}, 1, -180},  // idle, facing scale positive: towards -x
        {{0, 0}, -1, 0},    // idle, facing scale negative: towards +x
        {{0, -1}, 1, -90}, {{0, 1}, 1, 90}, {{0.7071f, 0.7071f}, 1, 45}, {{-1, 0}, 1, -180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stick.x << "," << c.stick.y << " facing " << c.facingX);
        // Stick and facing are both set before asking for the rotation. While the stick is idle
        // the facing decides, otherwise the stick does.
        stick->movevec2 = c.stick;
        control->nowplayerdirection = Vec3(c.facingX, 1, 1);
        EXPECT_NEAR(WeaponAim::launchRotation(), c.rotation, 1e-3);
    }
    // A real shot flies along it: idle stick, facing scale positive, so towards -x.
    stick->movevec2 = Vec2(0, 0);
    control->nowplayerdirection = Vec3(1, 1, 1);
    ZiDanBase* shot = launch("300");
    frames(10);
    EXPECT_LT(shot->transform().position().x, -0.5f);
    EXPECT_NEAR(shot->transform().position().y, 0, 1e-3);
    EXPECT_EQ(shot->transform().position().z, ZiDanBase::kShotDepth);
}

TEST_F(WeaponBehaviourTest, AcceleratingShotsStartAtTheirSpeedAndEndJustPastTheirRange) {
    struct Case {
        const char* id;
        float firstFrameSpeed;  // units per second in the first frame
        float range;
    } cases[] = {{"300", 5.1f, 6.3f}, {"311", 0.1f, 8}, {"315", 5.1f, 6.3f}, {"317", 7.14f, 8}};
    stick->movevec2 = Vec2(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ZiDanBase* shot = launch(c.id);
        frames(1);
        // The distance covered in one frame times 60 is the speed in units per second: a shot at
        // 5.1 is 0.085 units away after its first frame.
        EXPECT_NEAR(planeDistance(shot, Vec3()) * 60, c.firstFrameSpeed, 0.02f);
        untilRecycled(shot);
        ASSERT_FALSE(active(shot));
        // The position can still be read after recycling because the object only waits in its
        // pool.
        float d = planeDistance(shot, Vec3());
        EXPECT_GT(d, c.range);
        EXPECT_LT(d, c.range + 1);  // recycled in the frame it passed its range
    }
}

TEST_F(WeaponBehaviourTest, TheRingFliesOutEvenlyAtSixUnitsASecond) {
    std::vector<ZiDanBase*> leaves;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = PoolManager::getInstance().GetPoolObj(PoolType::zidan, "306", {0, 0});
        // The rotation is set before Init, so each leaf starts out already turned its own way.
        o->transform().setRotation(90.0f * static_cast<float>(i));
        leaves.push_back(o->getComponent<ZiDanBase>());
        leaves.back()->Init(player, "306");
    }
    // 30 frames at 6 units a second make 3 units. Turning by 90 degrees takes +y to -x, which is
    // why the second leaf ends at (-3, 0).
    frames(30);
    const Vec2 expected[] = {{0, 3}, {-3, 0}, {0, -3}, {3, 0}};  // along each one's own +y
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(leaves[i]->transform().position().x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(leaves[i]->transform().position().y, expected[i].y, 0.05f) << i;
    }
}

TEST_F(WeaponBehaviourTest, AStrikeHitsWhatItCoversOnceBetweenItsDelayAndItsEnd) {
    struct Case {
        const char* id;
        int endFrame;  // frames from launch to recycling, give or take one
    } cases[] = {{"309", 39}, {"312", 72}, {"313", 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EnemyBase* e = still("1001", 3, 2);
        int hp = e->Hp();
        ZiDanBase* strike = launch(c.id);
        // A launched strike picks its own place, so it is moved onto the enemy before the first
        // frame runs.
        strike->transform().setPosition(Vec3(3, 2, 0));  // onto the enemy
        frames(8);                                       // 0.13 s: not yet
        EXPECT_EQ(e->Hp(), hp);
        frames(6);  // 0.23 s: hit once
        EXPECT_EQ(e->Hp(), hp - strike->nowattaack);
        // With the 14 frames already run this stops two frames before the end, at 37 for "309",
        // where the strike must still be active. Four more frames go two past the end.
        frames(c.endFrame - 16);
        EXPECT_EQ(e->Hp(), hp - strike->nowattaack);  // never twice
        EXPECT_TRUE(active(strike));
        frames(4);
        EXPECT_FALSE(active(strike));
        // The enemy is removed so that the next case finds nothing but its own target under the
        // strike.
        e->EnemyRecycle();
    }
}

TEST_F(WeaponBehaviourTest, PlacementTablesKeepStrikesInViewAndHolesWhereTheEnemiesAre) {
    const float w = game->Scenewidth(), h = game->Sceneheight();
    // The places vary from launch to launch, so the bounds are tested over twenty of them.
    for (int i = 0; i < 20; ++i) {
        ZiDanBase* strike = launch("309");
        Vec3 p = strike->transform().position();
        EXPECT_TRUE(p.x >= -w && p.x <= w && p.y >= -h && p.y <= h) << p.x << "," << p.y;
        ZiDanBase* field = launch("304");
        p = field->transform().position();
        EXPECT_TRUE(p.x >= -w && p.x <= w && p.y >= -h && p.y <= h) << p.x << "," << p.y;
        // 50 frames outlast the 39 of a "309", so strikes do not pile up.
        frames(50);
    }
    // Most enemies down and to the left: the hole lands at least 2 left and 1 below the player,
    // inside the view.
    for (int i = 0; i < 6; ++i) still("1001", -4 - static_cast<float>(i) * 0.7f, -3);
    still("1001", 4, 3);
    for (int i = 0; i < 20; ++i) {
        ZiDanBase* hole = launch("308");
        Vec3 p = hole->transform().position();
        EXPECT_TRUE(p.x >= -w + 2 && p.x <= -2 && p.y >= -h + 1 && p.y <= -1) << p.x << "," << p.y;
        // The hole is recycled before a frame has run, so it cannot pull the enemies out of the
        // arrangement the next round relies on.
        hole->DestroyRecycle();
        frames(1);
    }
}

// A black hole's pile is a disc: pulled enemies pass through one another, and drawn onto its
// centre they would all stand on one point when it lets them go. Twelve enemies round its edge:
// the first two or three come within 0.5 of the centre (a pull moves once more after its stop),
// each later one stops a little farther out.
TEST_F(WeaponBehaviourTest, ABlackHoleStopsEachEnemyItTakesALittleFartherOut) {
    auto* hole = launch("308");
    const Vec3 centre(4, 0, 0);
    hole->transform().setPosition(centre);
    std::vector<EnemyBase*> ring;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 0.5236f;
        ring.push_back(spawn("1001", 4 + std::cos(a), std::sin(a)));
        ring.back()->Hp(100000);                             // the hole's damage does not kill it
        ring.back()->nowspeed = ring.back()->initspeed = 1;  // the spawn's speed is drawn
    }
    frames(40);
    int onTheCentre = 0, heldOut = 0;
    for (EnemyBase* e : ring) {
        EXPECT_TRUE(e->gameObject().getComponent<engine::Collider2D>()->isTrigger());  // pulled
        float d = planeDistance(e, centre);
        if (d < 0.5f) ++onTheCentre;
        if (d > 0.6f) ++heldOut;
    }
    EXPECT_LE(onTheCentre, 3);
    EXPECT_GE(heldOut, 8);
    // The reach grows as a packed crowd's disc: k enemies of radius r in a disc of that radius.
    EXPECT_NEAR(Attack308::pileReach(100, 0.3f), 3.15f, 0.01f);
    EXPECT_LT(Attack308::pileReach(2, 0.3f), 0.5f);  // one or two: the usual 0.5
}

TEST_F(WeaponBehaviourTest, TheMissileChasesTheNearestAndHitsOnlyIt) {
    EnemyBase* far = still("1001", 5, 0);
    EnemyBase* near = still("1001", -3, 0);
    EnemyBase* bystander = still("1001", 0, 4);
    frames(1);
    auto* missile = launch<Attack302>("302");
    // The distances are 5, 3 and 4, so the lock must go to the enemy at x = -3 although it was not
    // the first one placed.
    EXPECT_EQ(missile->LockEnemyObj.get(), &near->gameObject());
    int farHp = far->Hp(), bystanderHp = bystander->Hp(), nearHp = near->Hp();
    frames(6);
    // An enemy on its way is passed through untouched.
    bystander->transform().setPosition(missile->transform().position());
    untilRecycled(missile, 120);
    EXPECT_FALSE(active(missile));
    EXPECT_EQ(near->Hp(), nearHp - missile->nowattaack);
    EXPECT_EQ(bystander->Hp(), bystanderHp);
    EXPECT_EQ(far->Hp(), farHp);

    // A target that dies hands the lock on to the nearest one left, on the next step.
    bystander->transform().setPosition(Vec3(0, 4, 0));
    missile = launch<Attack302>("302");
    ASSERT_EQ(missile->LockEnemyObj.get(), &near->gameObject());
    // The damage exceeds the hit points, and the death is carried out during the frames that
    // follow. The missile then has to notice that its target is gone and choose again.
    near->TakeDamage(near->Hp() + 10);
    frames(3);
    EXPECT_EQ(missile->LockEnemyObj.get(), &bystander->gameObject());
}

TEST_F(WeaponBehaviourTest, AMissileRelockedOntoAnEnemyItAlreadyOverlapsHitsIt) {
    EnemyBase* target = still("1001", -4, 0);
    EnemyBase* other = still("1001", 6, 0);
    frames(1);
    auto* missile = launch<Attack302>("302");
    frames(10);
    // The overlap begins while the missile is locked onto another enemy, so no new contact starts
    // when the lock changes. The hit must therefore also work for an enemy that is already
    // touched.
    other->transform().setPosition(missile->transform().position());  // passed through
    frames(2);
    int hp = other->Hp();
    target->TakeDamage(target->Hp() + 1);  // the lock goes to the one it overlaps
    frames(4);
    EXPECT_EQ(other->Hp(), hp - missile->nowattaack);
    EXPECT_FALSE(active(missile));
}

TEST_F(WeaponBehaviourTest, OfEquallyNearEnemiesTheMissileTakesTheFirstAndWithoutAnyFliesStraight) {
    auto* none = launch<Attack302>("302");
    EXPECT_EQ(none->LockEnemyObj.get(), nullptr);
    stick->movevec2 = Vec2(0, 0);  // stick x not above 0: towards -x, 7 units a second
    // Half a second at 7 units a second makes 3.5 units.
    frames(30);
    EXPECT_NEAR(none->transform().position().x, -3.5f, 0.15f);
    EXPECT_NEAR(none->transform().position().y, 0, 1e-4);
    untilRecycled(none);
    EXPECT_NEAR(planeDistance(none, Vec3()), 8, 0.2f);

    // Both enemies stand 2 units away, so only their order can decide.
    EnemyBase* first = still("1001", 2, 0);
    still("1001", -2, 0);
    frames(1);
    auto* missile = launch<Attack302>("302");
    EXPECT_EQ(missile->LockEnemyObj.get(), &first->gameObject());
}

TEST_F(WeaponBehaviourTest, SeekingShellsChooseOnlyVisibleEnemiesAndBreakWhereTheyAimed) {
    const float w = game->Scenewidth();
    still("1001", w + 1, 0);  // outside the view: never chosen
    EnemyBase* seen = still("1001", 4, 2);
    frames(1);
    for (const char* id : {"314", "318"}) {
        SCOPED_TRACE(id);
        // The choice among visible enemies may vary, so several launches are tried. The enemy at w
        // + 1 must not be picked in any of them.
        for (int i = 0; i < 5; ++i) {
            auto* shell = launch<SeekingShell>(id);
            EXPECT_EQ(shell->LockEnemyObj.get(), &seen->gameObject());
            shell->DestroyRecycle();
        }
        // The aim is where the enemy stood at launch, even if it moves away.
        auto* shell = launch<SeekingShell>(id);
        // The enemy jumps almost 9 units away, so a shell that followed it could not end within
        // 2.1 units of the old place.
        seen->transform().setPosition(Vec3(-4, -2, 0));
        untilRecycled(shell, 300);
        EXPECT_LT(Vec3::distance(shell->transform().position(), Vec3(4, 2, 0)), 2.1f);
        std::string area = std::string(id) + (std::string(id) == "314" ? "_freeze" : "_du");
        ASSERT_EQ(activeOf(area).size(), 1u);
        EXPECT_EQ(activeOf(area)[0]->transform().position(), shell->transform().position());
        // The enemy goes back to its first place because the next id expects to find it there.
        seen->transform().setPosition(Vec3(4, 2, 0));
        frames(160);  // the area is gone
        EXPECT_TRUE(activeOf(area).empty());
    }
}

TEST_F(WeaponBehaviourTest, AShellWithNoEnemyInViewBreaksPastItsRangeFromTheLaunchPoint) {
    auto* shell = launch<SeekingShell>("314");
    EXPECT_EQ(shell->LockEnemyObj.get(), nullptr);
    float r = shell->transform().rotation();
    // With nobody to aim at, the shell flies in a direction given in whole degrees.
    EXPECT_EQ(r, std::round(r));  // a whole number of degrees
    untilRecycled(shell, 600);
    float d = planeDistance(shell, Vec3());
    EXPECT_GT(d, shell->attackrange);
    EXPECT_LT(d, shell->attackrange + 0.5f);
    // A shell that hits nothing still leaves its area behind when it breaks.
    EXPECT_EQ(activeOf("314_freeze").size(), 1u);
}

TEST_F(WeaponBehaviourTest, TheCurvedPathHasTenPointsAndEndsAtTheLast) {
    auto* shot = launch<Attack310>("310");
    ASSERT_EQ(shot->drawList.size(), 10u);
    ASSERT_EQ(shot->foceObjList.size(), 5u);
    EXPECT_EQ(shot->drawList.front(), shot->foceObjList.front());
    // The path stops short of the last control point, so the shot ends at the last drawn point and
    // not at the end of the full curve.
    EXPECT_GT(Vec3::distance(shot->drawList.back(), shot->foceObjList.back()), 1e-4f);
    for (const Vec3& q : shot->foceObjList) EXPECT_TRUE(std::abs(q.x) <= 4 && std::abs(q.y) <= 4);
    int last = 0;
    for (int n = 0; n < 3000 && active(shot); ++n) {
        // The index is noted before each frame so that the last value seen belongs to the flight,
        // not to what recycling may do to it. The limit of 3000 frames keeps a shot that never
        // ends from hanging the test.
        last = shot->pathidnex;
        frames(1);
    }
    ASSERT_FALSE(active(shot));
    EXPECT_EQ(last, 9);
    EXPECT_LE(Vec3::distance(shot->transform().position(), shot->drawList.back()), 1.0f);
    // The curve itself: the quartic Bezier of the control points.
    std::vector<Vec3> line = {Vec3(0, 0, 0), Vec3(4, 0, 0)};
    // Two control points make a straight line, where a quarter of the way along 4 units is simply
    // x = 1.
    EXPECT_EQ(Attack310::BezierMethod(line, 0.25f), Vec3(1, 0, 0));
}

// Both a pull and a freeze turn the enemy's collider into a trigger, so this tells whether either
// still holds it.
bool passable(const EnemyBase* e) {
    return e->gameObject().getComponent<engine::Collider2D>()->isTrigger();
}

TEST_F(WeaponBehaviourTest, AreasReleaseTheEnemiesStillInsideWhenTheyGo) {
    struct Case {
        const char* pool;
        const char* owner;  // the weapon whose numbers a shell's area takes; empty: its own
        int lifeFrames;
        // The lambdas capture nothing and so convert to plain function pointers, which lets each
        // case bring its own test of being held.
        bool (*held)(const EnemyBase*);  // pulled, frozen or slowed
    } cases[] = {
        {"308", "", 122, [](const EnemyBase* e) { return passable(e); }},
        {"314_freeze", "314", 152,
         [](const EnemyBase* e) { return passable(e) && e->nowspeed == 0; }},
        {"304", "", 182, [](const EnemyBase* e) { return e->nowspeed == 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        EnemyBase* e = still("1001", 3, 1);
        // Both speeds are set because effects end by going back to initspeed. The field's factor
        // of 0.5 then gives exactly 0.5, and a released enemy gives exactly 1.
        e->initspeed = 1;
        e->nowspeed = 1;
        GameObject* o = PoolManager::getInstance().GetPoolObj(PoolType::zidan, c.pool, {3, 1});
        auto* area = o->getComponent<ZiDanBase>();
        if (*c.owner)
            area->Init(player, c.pool, c.owner);
        else
            area->Init(player, c.pool);
        o->transform().setPosition(Vec3(3, 1, 0));  // onto the enemy, wherever it was placed
        frames(10);
        EXPECT_TRUE(c.held(e));
        frames(c.lifeFrames - 10);
        ASSERT_FALSE(o->activeSelf());
        // One more frame is allowed after the area has gone before the release is checked.
        frames(1);
        EXPECT_EQ(e->nowspeed, 1.0f);
        EXPECT_FALSE(passable(e));
        e->EnemyRecycle();
        frames(1);
    }
}

TEST_F(WeaponBehaviourTest, AnEnemyLeavingTheSlowingFieldGetsItsSpeedBackAtOnce) {
    EnemyBase* e = still("1001", 2, 0);
    e->initspeed = e->nowspeed = 1;
    ZiDanBase* field = launch("304");
    field->transform().setPosition(Vec3(2, 0, 0));
    frames(5);
    EXPECT_FLOAT_EQ(e->nowspeed, 0.5f);
    // The slow itself would last 3 s, but leaving the field has to end it within a few frames. The
    // field is still active at that point, so its own end is not what restored the speed.
    e->transform().setPosition(Vec3(-6, 0, 0));  // out of the field
    frames(3);
    EXPECT_FLOAT_EQ(e->nowspeed, 1);
    EXPECT_TRUE(active(field));
    // The next slowing, within the first one's 3 s, slows again.
    e->DecelerateSpeedDamage(3, 0.5f, 0);
    EXPECT_FLOAT_EQ(e->nowspeed, 0.5f);
}

TEST_F(WeaponBehaviourTest, TheSlowMarkerFollowsItsEnemyAndLeavesTheFrameItDies) {
    EnemyBase* e = still("1001", 2, 1);
    e->DecelerateSpeedDamage(3, 0.5f, 0);
    frames(1);
    std::vector<GameObject*> markers = activeOf("304_bowen");
    ASSERT_EQ(markers.size(), 1u);
    GameObject* node = e->gameObject().findChild("buffnode");
    ASSERT_NE(node, nullptr);
    e->transform().setPosition(Vec3(-1, -2, 0));
    frames(2);
    // The marker takes the position of the enemy's "buffnode" child, so the template must have
    // that node.
    EXPECT_EQ(markers[0]->transform().position(), node->transform().position());
    seconds(1);
    // The kill comes about one second into a slow of 3 s, so the marker's own time cannot be what
    // removes it.
    e->TakeDamage(e->Hp() + 1);
    frames(1);
    EXPECT_FALSE(markers[0]->activeSelf());

    // Without a death it lasts its time; each slowing brings its own marker.
    EnemyBase* other = still("1001", 3, 3);
    other->DecelerateSpeedDamage(3, 0.5f, 0);
    // A second slow does not lower the speed further, yet it still brings a second marker.
    other->DecelerateSpeedDamage(3, 0.5f, 0);
    frames(1);
    EXPECT_EQ(activeOf("304_bowen").size(), 2u);
    seconds(3.1f);
    EXPECT_TRUE(activeOf("304_bowen").empty());
}

TEST_F(WeaponBehaviourTest, AnIcePatchStopsOrdinaryEnemiesOnlyAndMeltsAway) {
    EnemyBase* normal = still("1001", 1, 3);
    EnemyBase* elite = still("2001", -1, 3);
    normal->initspeed = normal->nowspeed = 1;
    elite->initspeed = elite->nowspeed = 1;
    auto prefab = engine::Resources::LoadPrefab("Prefab/ZiDan/Ice");
    // The patch is instantiated directly and not taken from a pool, so its end shows as an empty
    // reference and not as an inactive object.
    GameObject* patch = GameObject::Instantiate(*prefab);
    // It lies midway between the two enemies, one unit from each, so both are equally exposed and
    // only their kind makes the difference.
    patch->transform().setPosition(Vec3(0, 3, 0));
    engine::ObjectRef ref(patch);
    frames(5);
    EXPECT_EQ(normal->nowspeed, 0);
    EXPECT_EQ(elite->nowspeed, 1);
    seconds(6);  // its effect has ended: the patch is gone and the enemy walks again
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(normal->nowspeed, 1);
}

// Each weapon, owned alone, kills enemies of a field that covers the view.
class EveryWeaponKills : public WeaponTest, public testing::WithParamInterface<const char*> {
protected:
    // "305" is the starting weapon and the one parameter for which the base receives false.
    // GetParam is static, so it can be called here although the parameter interface is constructed
    // after WeaponTest.
    EveryWeaponKills() : WeaponTest(std::string(GetParam()) != "305") {}
};

TEST_P(EveryWeaponKills, OwnedAloneItKillsEnemiesAndLogsNoError) {
    testsupport::LogCapture log;
    std::vector<EnemyBase*> field;
    // The grid has 11 columns and 7 rows without the place at the player, which makes 76 enemies.
    // The extra 0.01 in the limits keeps the last column and row in spite of rounding in the
    // repeated additions.
    for (float x = -8; x <= 8.01f; x += 1.6f)
        for (float y = -4.5f; y <= 4.51f; y += 1.5f)
            if (std::abs(x) > 0.5f || std::abs(y) > 0.5f) field.push_back(still("1001", x, y, 5));
    // A ring close round the player for what hits only there.
    for (int i = 0; i < 6; ++i) {
        // Six enemies stand 60 degrees apart at 0.8 units from the player.
        float a = static_cast<float>(i) * 60 * engine::kDegToRad;
        field.push_back(still("1001", std::cos(a) * 0.8f, std::sin(a) * 0.8f, 5));
    }
    stick->movevec2 = Vec2(1, 0);
    int gold = game->TotalGetGold();
    control->AddWeapon(GetParam(), false, nullptr);
    seconds(8);
    int gone = 0;
    // The pointers stay valid after a kill because ordinary enemies are recycled and not
    // destroyed, so the flag can be read directly.
    for (EnemyBase* e : field) gone += e->isdead ? 1 : 0;
    EXPECT_GT(gone, 0);
    // For this weapon, having killed is not enough: the gold must have risen too.
    if (std::string(GetParam()) == "317") {
        EXPECT_GT(game->TotalGetGold(), gold);
    }
    for (const auto& line : log.lines) {
        // This battle's HUD has no shared package loaded, so its weapon icons have no pictures.
        if (line.text.rfind("UI loader", 0) == 0) continue;
        // Warnings count as failures as well, so a weapon that kills but complains on the way does
        // not pass.
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// The twenty ids from "300" to "319" each run as a test of their own. A new weapon is not covered
// until its id is added here.
INSTANTIATE_TEST_SUITE_P(Weapons, EveryWeaponKills,
                         testing::Values("300", "301", "302", "303", "304", "305", "306", "307",
                                         "308", "309", "310", "311", "312", "313", "314", "315",
                                         "316", "317", "318", "319"));

}  // namespace
