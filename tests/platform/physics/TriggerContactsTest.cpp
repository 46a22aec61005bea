#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsScene.h"

using namespace physicstest;
using engine::GameObject;

namespace {

// How an overlap of A and B that has lasted five steps comes to an end.
enum class Ending { None, BLeaves, DeactivateA, DeactivateB, DestroyA, DestroyB, RecycleB };

struct ContactCase {
    const char* name;
    Kind a, b;
    Ending ending;
    int enters, stays, exits;  // seen by each side by the end
};

const ContactCase kContactCases[] = {
    {"PlayerAndEnemyWhileTheyTouch", Kind::Player, Kind::Enemy, Ending::None, 1, 7, 0},
    {"EnemyWalksOutOfThePlayer", Kind::Player, Kind::Enemy, Ending::BLeaves, 1, 4, 1},
    {"WeaponRecycledOverAnEnemy", Kind::Weapon, Kind::Enemy, Ending::DeactivateA, 1, 4, 1},
    {"EnemyRecycledInsideAWeapon", Kind::Weapon, Kind::Enemy, Ending::DeactivateB, 1, 4, 1},
    // Destroying waits for the frame's end, after one more step.
    {"BoxDestroyedUnderThePlayer", Kind::Weapon, Kind::Player, Ending::DestroyA, 1, 5, 1},
    {"AreaOnKinematicBodyAndEnemy", Kind::Area, Kind::Enemy, Ending::DestroyB, 1, 5, 1},
    {"KnockedBackEnemyAndSolidEnemy", Kind::KnockedEnemy, Kind::Enemy, Ending::BLeaves, 1, 4, 1},
    {"EnemyBackFromThePoolAtTheSameSpot", Kind::Weapon, Kind::Enemy, Ending::RecycleB, 2, 7, 1},
    // Box2D pairs shapes only when one body is dynamic; solid pairs push instead of reporting.
    {"WeaponAndAreaNeverPair", Kind::Weapon, Kind::Area, Ending::None, 0, 0, 0},
    {"TwoWeaponsNeverPair", Kind::Weapon, Kind::Weapon, Ending::None, 0, 0, 0},
    {"TwoSolidEnemiesPush", Kind::Enemy, Kind::Enemy, Ending::None, 0, 0, 0},
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactScenario : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactScenario, ReportsEnterStayAndExitOnBothSides) {
    const ContactCase& c = GetParam();
    GameObject* a = spawn("A", c.a, {0, 0});
    GameObject* b = spawn("B", c.b, {0.6f, 0});
    auto countsA = log(a).counts;
    auto countsB = log(b).counts;

    steps(5);
    switch (c.ending) {
        case Ending::None:
            break;
        case Ending::BLeaves:
            b->transform().setPosition({10, 0, 0});
            break;
        case Ending::DeactivateA:
            a->SetActive(false);
            break;
        case Ending::DeactivateB:
            b->SetActive(false);
            break;
        case Ending::DestroyA:
            GameObject::Destroy(a);
            break;
        case Ending::DestroyB:
            GameObject::Destroy(b);
            break;
        case Ending::RecycleB:
            b->SetActive(false);
            b->SetActive(true);
            steps(1);  // the next step finds the overlap again
            break;
    }
    steps(3);

    for (const auto* counts : {countsA.get(), countsB.get()}) {
        EXPECT_EQ(counts->enters, c.enters);
        EXPECT_EQ(counts->stays, c.stays);
        EXPECT_EQ(counts->exits, c.exits);
    }
    if (c.enters > 0) {
        EXPECT_EQ(countsA->others.front(), "enter B");
        EXPECT_EQ(countsB->others.front(), "enter A");
    }
    if (c.exits > 0) {
        EXPECT_EQ(countsA->others.back(), c.ending == Ending::RecycleB ? "enter B" : "exit B");
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactScenario, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TriggerCallbacks = PhysicsTest;

TEST_F(TriggerCallbacks, DeactivationReportsTheExitAtOnceToBothObjects) {
    GameObject* hole = spawn("Hole", Kind::Weapon, {0, 0}, 1);
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {0.5f, 0});
    steps(2);
    hole->SetActive(false);  // the pool takes the hole back
    EXPECT_EQ(log(hole).counts->exits, 1);
    EXPECT_EQ(log(enemy).counts->exits, 1);
    EXPECT_EQ(world().triggerContactCount(), 0);
}

// The black hole: entering turns the enemy's collider into a trigger, leaving turns it back.
// Neither flip may end the overlap with the hole, and recycling the hole releases the enemy.
TEST_F(TriggerCallbacks, FlippingTheOtherSidesTriggerFlagInsideCallbacksKeepsTheOverlap) {
    GameObject* hole = spawn("Hole", Kind::Weapon, {0, 0}, 1);
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {0.5f, 0});
    log(hole).onEnter = [](Collider2D& other) { other.setIsTrigger(true); };
    log(hole).onExit = [](Collider2D& other) { other.setIsTrigger(false); };

    steps(5);
    EXPECT_TRUE(enemy->getComponent<Collider2D>()->isTrigger());
    EXPECT_EQ(log(hole).counts->enters, 1);
    EXPECT_EQ(log(hole).counts->stays, 4);
    EXPECT_EQ(log(hole).counts->exits, 0);

    hole->SetActive(false);
    EXPECT_FALSE(enemy->getComponent<Collider2D>()->isTrigger());
    EXPECT_EQ(log(hole).counts->exits, 1);
    EXPECT_EQ(log(enemy).counts->exits, 1);
    steps(3);
    EXPECT_EQ(log(enemy).counts->enters, 1);
    EXPECT_EQ(log(enemy).counts->exits, 1);
}

// A crowd pulled into a black hole: its members, triggers now, pair neither with each other nor
// with the solid members around them when their tag is quiet; with the hole, and with objects
// of other tags, they still do.
TEST_F(TriggerCallbacks, TriggersOfAQuietTagMakeNoPairsWithinTheTag) {
    world().ignoreTriggerPairsWithin("Enemy");
    GameObject* a = spawn("A", Kind::KnockedEnemy, {0, 0});
    GameObject* b = spawn("B", Kind::KnockedEnemy, {0.4f, 0});
    GameObject* loose = spawn("Loose", Kind::KnockedEnemy, {0.2f, 0.3f});  // untagged
    GameObject* hole = spawn("Hole", Kind::Weapon, {0.2f, 0}, 1);
    a->setTag("Enemy");
    b->setTag("Enemy");
    steps(3);
    for (GameObject* member : {a, b}) {
        std::vector<std::string> seen = log(member).counts->others;
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<std::string>{"enter Hole", "enter Loose"}));
    }
    EXPECT_EQ(log(loose).counts->enters, 3);
    EXPECT_EQ(log(hole).counts->enters, 3);

    // One turns solid again, then back: a solid member and a trigger of the tag never pair.
    auto heardOf = [this](GameObject* member, const std::string& other) {
        const std::vector<std::string>& seen = log(member).counts->others;
        return std::count_if(seen.begin(), seen.end(),
                             [&](const std::string& s) { return s.ends_with(" " + other); });
    };
    a->getComponent<Collider2D>()->setIsTrigger(false);
    steps(2);
    a->getComponent<Collider2D>()->setIsTrigger(true);
    steps(2);
    EXPECT_EQ(heardOf(a, "B"), 0);
    EXPECT_EQ(heardOf(b, "A"), 0);
    // The hole and the untagged trigger still heard every member all along, without an exit.
    EXPECT_EQ(log(hole).counts->exits, 0);
    EXPECT_EQ(log(loose).counts->exits, 0);
}

// Outside the quiet tag a trigger pairs with a solid body as ever, and two solid members of the
// tag push each other instead of reporting.
TEST_F(TriggerCallbacks, AQuietTagLeavesSolidPairsAndOtherTagsAlone) {
    world().ignoreTriggerPairsWithin("Enemy");
    GameObject* solidA = spawn("SolidA", Kind::Enemy, {0, 0});
    GameObject* solidB = spawn("SolidB", Kind::Enemy, {0.4f, 0});
    GameObject* knocked = spawn("Knocked", Kind::KnockedEnemy, {0.2f, 0.3f});  // untagged
    solidA->setTag("Enemy");
    solidB->setTag("Enemy");
    steps(3);
    EXPECT_EQ(log(solidA).counts->enters, 1);  // the untagged trigger
    EXPECT_EQ(log(knocked).counts->enters, 2);
    EXPECT_EQ(log(solidB).counts->others, (std::vector<std::string>{"enter Knocked"}));
    float apart = solidB->transform().position().x - solidA->transform().position().x;
    EXPECT_GT(apart, 0.4f);  // pushed apart
}

TEST_F(TriggerCallbacks, EnterHandlerThatDeactivatesTheOtherObjectGetsOneExit) {
    GameObject* shot = spawn("Shot", Kind::Weapon, {0, 0});
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {0.5f, 0});
    log(shot).onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
    log(enemy).onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
    steps(3);
    // Whichever side heard first ended the overlap; nobody hears an exit without its enter.
    for (GameObject* o : {shot, enemy}) {
        const TriggerCounts& c = *log(o).counts;
        EXPECT_LE(c.enters, 1);
        EXPECT_EQ(c.exits, c.enters);
        EXPECT_EQ(c.stays, 0);
    }
    EXPECT_EQ(log(shot).counts->enters + log(enemy).counts->enters, 1);
}

TEST_F(TriggerCallbacks, StayHandlerThatDestroysItsOwnObjectEndsTheOverlapAtFrameEnd) {
    GameObject* box = spawn("Box", Kind::Weapon, {0, 0});
    GameObject* player = spawn("Player", Kind::Player, {0.5f, 0});
    auto boxCounts = log(box).counts;
    log(box).onStay = [box](Collider2D&) { GameObject::Destroy(box); };
    steps(4);
    EXPECT_EQ(boxCounts->stays, 1);
    EXPECT_EQ(boxCounts->exits, 1);
    EXPECT_EQ(log(player).counts->exits, 1);
    EXPECT_EQ(world().triggerContactCount(), 0);
}

TEST_F(TriggerCallbacks, FailingHandlerIsLoggedAndTheOthersStillRun) {
    testsupport::LogCapture logs;
    GameObject* area = spawn("Area", Kind::Weapon, {0, 0});
    auto* second = area->addComponent<TriggerLog>();
    log(area).onEnter = [](Collider2D&) { throw engine::Error("no such enemy"); };
    spawn("Enemy", Kind::Enemy, {0.5f, 0});
    steps(3);
    EXPECT_TRUE(logs.contains("OnTriggerEnter2D"));
    EXPECT_TRUE(logs.contains("no such enemy"));
    EXPECT_EQ(second->counts->enters, 1);
    EXPECT_EQ(second->counts->stays, 2);
}

TEST_F(TriggerCallbacks, DisabledBehaviourHearsNothing) {
    GameObject* area = spawn("Area", Kind::Weapon, {0, 0});
    log(area).setEnabled(false);
    spawn("Enemy", Kind::Enemy, {0.5f, 0});
    steps(3);
    EXPECT_EQ(log(area).counts->enters, 0);
    EXPECT_EQ(log(area).counts->stays, 0);
}

// An enemy whose own collider is the trigger: turned solid it stops reporting and pushes,
// turned back it overlaps again without being pushed.
TEST_F(TriggerCallbacks, TriggerTurnedSolidPushesAndTurnedBackReportsAgain) {
    GameObject* knocked = spawn("Knocked", Kind::KnockedEnemy, {0, 0}, 0.5f, 5);
    GameObject* other = spawn("Other", Kind::Enemy, {0.4f, 0}, 0.5f, 5);
    auto* collider = knocked->getComponent<Collider2D>();
    steps(3);
    EXPECT_EQ(log(knocked).counts->enters, 1);
    EXPECT_NEAR(Vec2::distance(at(knocked), at(other)), 0.4f, 1e-4f);  // a trigger pushes nothing

    collider->setIsTrigger(false);
    EXPECT_EQ(log(knocked).counts->exits, 1);  // at once, not at the next step
    EXPECT_EQ(log(other).counts->exits, 1);
    steps(30);
    EXPECT_GT(Vec2::distance(at(knocked), at(other)), 0.98f);
    EXPECT_EQ(log(knocked).counts->stays, 2);

    for (GameObject* o : {knocked, other}) o->getComponent<engine::Rigidbody2D>()->setVelocity({});
    other->transform().setPosition({0.4f, 0, 0});
    knocked->transform().setPosition({0, 0, 0});
    collider->setIsTrigger(true);
    steps(10);
    EXPECT_EQ(log(knocked).counts->enters, 2);
    EXPECT_EQ(log(other).counts->enters, 2);
    EXPECT_NEAR(Vec2::distance(at(knocked), at(other)), 0.4f, 1e-4f);
}

// Weapons grow with their size accessories and turn with their aim.
TEST_F(TriggerCallbacks, ColliderFollowsTheObjectsScaleAndRotation) {
    GameObject* weapon = spawn("Weapon", Kind::Weapon, {0, 0}, 0.5f);
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {1.2f, 0}, 0.3f);
    steps(2);
    EXPECT_EQ(log(enemy).counts->enters, 0);

    weapon->transform().setLocalScale({2, 2, 1});
    steps(1);
    EXPECT_EQ(log(enemy).counts->enters, 1);
    weapon->transform().setLocalScale({-2, 2, 1});  // facing the other way changes no extent
    steps(2);
    EXPECT_EQ(log(enemy).counts->exits, 0);
    weapon->transform().setLocalScale({1, 1, 1});
    steps(1);
    EXPECT_EQ(log(enemy).counts->exits, 1);

    auto* beam = weapon->getComponent<Collider2D>();
    beam->setShape(engine::ColliderShape2D::Box);
    beam->setSize({3, 0.2f});
    steps(1);
    EXPECT_EQ(log(enemy).counts->enters, 2);
    weapon->transform().setLocalRotation(90);
    steps(1);
    EXPECT_EQ(log(enemy).counts->exits, 2);
}

// Box2D takes a turned body's sine and cosine from the C library, whose last bit differs
// between platforms; the turn goes into the shape instead (offset and box edges), with our own
// maths, and every body stays unturned. On a collider's own body and on a kinematic one.
TEST_F(TriggerCallbacks, ATurnedColliderTurnsItsShapeAndOffsetWhileItsBodyStaysUnturned) {
    for (Kind kind : {Kind::Weapon, Kind::Area}) {
        SCOPED_TRACE(kind == Kind::Weapon ? "own body" : "kinematic body");
        GameObject* arm = spawn("Arm", kind, {0, 0});
        auto* bar = arm->getComponent<Collider2D>();
        bar->setShape(engine::ColliderShape2D::Box);
        bar->setSize({2, 0.2f});
        bar->setOffset({1, 0});  // from the object to x = 2
        GameObject* right = spawn("Right", Kind::Enemy, {1.8f, 0}, 0.1f);
        GameObject* up = spawn("Up", Kind::Enemy, {0, 1.8f}, 0.1f);
        steps(1);
        EXPECT_EQ(log(right).counts->enters, 1);
        EXPECT_EQ(log(up).counts->enters, 0);

        arm->transform().setLocalRotation(90);
        steps(1);
        EXPECT_EQ(log(right).counts->exits, 1);
        EXPECT_EQ(log(up).counts->enters, 1);
        arm->transform().setLocalRotation(135);  // between the two
        steps(1);
        EXPECT_EQ(log(up).counts->exits, 1);
        EXPECT_EQ(bar->fixture()->GetBody()->GetAngle(), 0.0f);

        for (GameObject* o : {arm, right, up}) GameObject::Destroy(o);
        steps(1);
    }
}

// The enemy reports touching the player from a separate trigger on a child object.
TEST_F(TriggerCallbacks, TriggerOnAChildFollowsItsParentsBody) {
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {0, 0}, 0.3f);
    GameObject* feeler = spawn("Feeler", Kind::Weapon, {0, 0}, 0.3f, 0, enemy);
    GameObject* player = spawn("Player", Kind::Player, {3, 0}, 0.3f);
    enemy->getComponent<engine::Rigidbody2D>()->setVelocity({10, 0});
    steps(25);
    EXPECT_GT(at(enemy).x, 3.5f);
    EXPECT_EQ(at(feeler), at(enemy));
    EXPECT_EQ(log(feeler).counts->others,
              (std::vector<std::string>{"enter Player", "exit Player"}));  // not its parent
    auto seen = log(player).counts->others;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Enemy", "enter Feeler", "exit Enemy",
                                              "exit Feeler"}));
}

TEST_F(TriggerCallbacks, SceneLoadEndsEveryOverlapAndEmptiesTheWorld) {
    GameObject* player = spawn("Player", Kind::Player, {0, 0});
    engine::GameObject::DontDestroyOnLoad(player);
    GameObject* enemy = spawn("Enemy", Kind::Enemy, {0.5f, 0});
    auto enemyCounts = log(enemy).counts;
    steps(2);
    engine_.requestSceneLoad("Missing");  // no such file: the old objects still go
    steps(2);
    EXPECT_EQ(enemyCounts->exits, 1);
    EXPECT_EQ(log(player).counts->exits, 1);
    EXPECT_EQ(world().bodyCount(), 1);  // the survivor, in the new world

    GameObject* next = spawn("Next", Kind::Enemy, {0.5f, 0});
    steps(2);
    EXPECT_EQ(log(next).counts->enters, 1);
}

}  // namespace

namespace {

// How a trigger comes to stand over bodies that were there first.
enum class Appearing { Created, FromThePool, TeleportedOnto, FollowingEachStep };

struct AppearCase {
    const char* name;
    Appearing how;
    Kind trigger;
};

const AppearCase kAppearCases[] = {
    {"CreatedOverThem", Appearing::Created, Kind::Weapon},
    {"TakenFromThePoolOverThem", Appearing::FromThePool, Kind::Weapon},
    {"TeleportedOntoThem", Appearing::TeleportedOnto, Kind::Weapon},
    {"FollowingAnObjectOntoThem", Appearing::FollowingEachStep, Kind::Weapon},
    {"OnAKinematicBodyCreatedOverThem", Appearing::Created, Kind::Area},
};

void PrintTo(const AppearCase& c, std::ostream* os) {
    *os << c.name;
}

class AppearingTrigger : public PhysicsTest, public ::testing::WithParamInterface<AppearCase> {};

// An effect that appears where the crowd already stands hits each body under it once, at the
// next step, as one that the bodies walk into does.
TEST_P(AppearingTrigger, EntersOnceWithEveryBodyAlreadyUnderIt) {
    const AppearCase& c = GetParam();
    std::vector<GameObject*> under = {spawn("Resting", Kind::Enemy, {4, 0}, 0.3f, 8),
                                      spawn("Knocked", Kind::KnockedEnemy, {4.8f, 0}, 0.3f, 8),
                                      spawn("Player", Kind::Player, {4.4f, 0.6f}, 0.3f, 8)};
    steps(60);  // long settled where they are

    GameObject* effect = nullptr;
    switch (c.how) {
        case Appearing::Created:
            effect = spawn("Effect", c.trigger, {4.4f, 0.2f}, 1);
            break;
        case Appearing::FromThePool:
            effect = spawn("Effect", c.trigger, {-20, 0}, 1);
            steps(2);
            effect->SetActive(false);
            effect->transform().setPosition({4.4f, 0.2f, 0});
            effect->SetActive(true);
            break;
        case Appearing::TeleportedOnto:
            effect = spawn("Effect", c.trigger, {-20, 0}, 1);
            effect->transform().setPosition({4.4f, 0.2f, 0});
            break;
        case Appearing::FollowingEachStep: {
            effect = spawn("Effect", c.trigger, {-20, 0}, 1);
            steps(2);
            for (int i = 1; i <= 10; ++i) {  // carried over in one frame's jumps
                effect->transform().setPosition({-20 + 2.44f * i, 0.2f, 0});
                steps(1);
            }
            break;
        }
    }
    steps(3);
    EXPECT_EQ(log(effect).counts->enters, 3);
    for (GameObject* body : under) EXPECT_EQ(log(body).counts->enters, 1) << body->name();
}

INSTANTIATE_TEST_SUITE_P(Physics, AppearingTrigger, ::testing::ValuesIn(kAppearCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
