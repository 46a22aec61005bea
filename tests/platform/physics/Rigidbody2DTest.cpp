/*
 * Drives bodies and colliders through whole engine frames: a test spawns objects, gives a body a
 * move, an impulse or a new place, lets steps(n) run n frames of one physics step each, and
 * compares the result with values worked out by hand. Body and transform each hold a position, and
 * changes must pass both ways between them, so many checks look at both. The template tests build
 * the same components from JSON, and the last test places a pile of bodies without stepping
 * between placements.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsScene.h"

using namespace physicstest;
using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;

namespace {

// The hand-made expectations use this length, so they hold only while steps() advances by the same
// one.
constexpr float kStep = engine::Time::kFixedDeltaTime;

using Bodies = PhysicsTest;

// ownVelocity is what the body has before the move and must still have after it; delta leads from
// the start at (1, 1) to the target.
struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    float drag;
    Vec2 ownVelocity;
    Vec2 delta;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; without it a failing case is printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// Box2D by default lets a body travel at most 2 units in a step. The last delta, {6, 3}, is about
// 6.7 long, so a velocity alone could not bring the body there in one step.
const MoveCase kMoveCases[] = {
    {"PlayerStep", RigidbodyType2D::Dynamic, 0, {0, 0}, {0.07f, -0.05f}},
    {"ChasingEnemyWithDrag", RigidbodyType2D::Dynamic, 5, {0, 0}, {-0.03f, 0.02f}},
    {"ThrownEnemyKeepsItsThrow", RigidbodyType2D::Dynamic, 5, {12, -4}, {0.02f, 0.02f}},
    {"KinematicArea", RigidbodyType2D::Kinematic, 0, {0, 2}, {0.5f, 0}},
    {"FartherThanOneStepMoves", RigidbodyType2D::Dynamic, 5, {1, 0}, {6, 3}},
};

class MovePositionCase : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovePositionCase, ReachesTheTargetInOneStepAndKeepsItsOwnVelocity) {
    const MoveCase& c = GetParam();
    GameObject* o = spawn("Body", Kind::Enemy, {1, 1}, 0.3f, c.drag);
    auto* rb = o->getComponent<Rigidbody2D>();
    rb->setBodyType(c.type);
    rb->setVelocity(c.ownVelocity);
    Vec2 target = Vec2{1, 1} + c.delta;

    rb->MovePosition(target);
    steps(1);

    EXPECT_NEAR(rb->position().x, target.x, 1e-4f);
    EXPECT_NEAR(rb->position().y, target.y, 1e-4f);
    EXPECT_NEAR(at(o).x, target.x, 1e-4f);  // the transform follows the body
    EXPECT_NEAR(at(o).y, target.y, 1e-4f);
    // With drag 5 an ordinary step would damp the thrown enemy's 12 to 12 / 1.1, about 10.9, and
    // carry it some 0.2 further. A step spent on MovePosition must do neither: the body lands on
    // the target and the velocity stays 12.
    EXPECT_EQ(rb->velocity(), c.ownVelocity);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, MovePositionCase, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, PlayerMovedEveryStepCoversSpeedTimesTimeAndStandsStillAfter) {
    GameObject* player = spawn("Player", Kind::Player, {0, 0});
    auto* rb = player->getComponent<Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        // The position is read again each time, so an error in one step would carry into the next
        // target. One step covers 3.5 * 0.02 = 0.07, and 50 of them make 3.5.
        Vec2 p = at(player);
        rb->MovePosition({p.x + 3.5f * kStep, p.y});
        steps(1);
    }
    EXPECT_NEAR(at(player).x, 3.5f, 1e-3f);
    steps(10);
    EXPECT_NEAR(at(player).x, 3.5f, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vec2{});
}

struct ImpulseCase {
    float mass, drag;
};
void PrintTo(const ImpulseCase& c, std::ostream* os) {
    *os << "mass " << c.mass << " drag " << c.drag;
}

class Impulse : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// Box2D damps each step as v / (1 + step * drag), before it moves the body.
TEST_P(Impulse, OfTwentyDecaysWithTheDrag) {
    const auto [mass, drag] = GetParam();
    GameObject* o = spawn("Enemy", Kind::Enemy, {0, 0}, 0.3f, drag);
    auto* rb = o->getComponent<Rigidbody2D>();
    rb->setMass(mass);
    // The mass must be set first: an impulse changes the velocity at once by impulse / mass, so
    // mass 2 gives 10, and the check below runs before any step.
    rb->AddForce({20, 0}, ForceMode2D::Impulse);
    float v = 20 / mass;
    EXPECT_FLOAT_EQ(rb->velocity().x, v);

    float travelled = 0;
    // Damping comes before the movement, as in Box2D. With mass 1 and drag 5 the first step gives
    // v = 20 / 1.1, about 18.18, and moves the body 0.364; the other order would move it 0.4.
    for (int i = 0; i < 25; ++i) {
        v /= 1 + kStep * drag;
        travelled += v * kStep;
    }
    steps(25);
    EXPECT_NEAR(rb->velocity().x, v, 1e-3f * 20);
    EXPECT_NEAR(at(o).x, travelled, 1e-3f);
    EXPECT_FLOAT_EQ(at(o).y, 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, Impulse,
                         ::testing::Values(ImpulseCase{1, 0}, ImpulseCase{1, 2}, ImpulseCase{1, 5},
                                           ImpulseCase{2, 5}));

// Chases the origin as the game's enemies do: a MovePosition every physics step.
class Chaser : public engine::Behaviour {
public:
    float speed = 1.5f;
    void FixedUpdate() override {
        // The target is worked out from the transform, which each step brings up to date with the
        // body. The object must also carry a Rigidbody2D.
        Vec2 p = transform().position().xy();
        Vec2 d = (Vec2{} - p).normalized();
        gameObject().getComponent<Rigidbody2D>()->MovePosition(p + d * (speed * kStep));
    }
};

TEST_F(Bodies, ChasingCrowdDoesNotOverlapAndDoesNotPushThePlayer) {
    GameObject* player = spawn("Player", Kind::Player, {0, 0});
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 24; ++i) {
        // 0.2618 radians is 15 degrees, so 24 enemies fill the circle evenly. At radius 3
        // neighbours start about 0.78 apart, more than the 0.6 of two radii, so no overlap exists
        // at the start.
        float a = static_cast<float>(i) * 0.2618f;
        GameObject* e = spawn("Enemy" + std::to_string(i), Kind::Enemy,
                              {3 * std::cos(a), 3 * std::sin(a)}, 0.3f, 5);
        e->setTag("Enemy");
        e->addComponent<Chaser>();
        crowd.push_back(e);
    }
    // 200 steps are 4 seconds, enough for 6 units at speed 1.5, twice the way to the centre, so
    // the crowd has time to pack.
    steps(200);

    float closest = 1e9f, nearestToPlayer = 1e9f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        nearestToPlayer = std::min(nearestToPlayer, Vec2::distance(at(crowd[i]), at(player)));
        // Starting at i + 1 takes each pair once and keeps an enemy from being measured against
        // itself, which would give 0.
        for (std::size_t k = i + 1; k < crowd.size(); ++k)
            closest = std::min(closest, Vec2::distance(at(crowd[i]), at(crowd[k])));
    }
    EXPECT_GT(closest, 0.6f - 0.05f);     // two radii, less Box2D's allowed penetration
    EXPECT_LT(nearestToPlayer, 0.3f);     // they walk right into the player's trigger
    EXPECT_EQ(at(player), (Vec2{0, 0}));  // and do not move it
    EXPECT_GT(log(player).counts->enters, 5);
    EXPECT_GT(log(player).counts->stays, 100);
}

TEST_F(Bodies, PoolHandingOutAnObjectTeleportsItsBodyAndItStandsStill) {
    GameObject* o = spawn("Enemy", Kind::Enemy, {0, 0});
    auto* rb = o->getComponent<Rigidbody2D>();
    rb->AddForce({20, 0}, ForceMode2D::Impulse);  // thrown, then recycled
    steps(1);
    o->SetActive(false);
    // Moved while inactive: switching the object on must place the body here and drop the old
    // throw at once, since the checks below run before another step.
    o->transform().setPosition({7, -2, 0});
    o->SetActive(true);
    EXPECT_EQ(rb->position(), (Vec2{7, -2}));
    EXPECT_EQ(rb->velocity(), Vec2{});
    o->transform().setPosition({-3, 4, 0});  // moved while active
    steps(1);
    EXPECT_EQ(rb->position(), (Vec2{-3, 4}));
    EXPECT_EQ(at(o), (Vec2{-3, 4}));
}

TEST_F(Bodies, BodyUnderAParentWritesItsWorldPositionBack) {
    GameObject* node = GameObject::Create("EnemyNodeParent");
    node->transform().setPosition({10, 0, 0});
    GameObject* e = spawn("Enemy", Kind::Enemy, {12, 1}, 0.3f);
    e->setParent(node);
    auto* rb = e->getComponent<Rigidbody2D>();
    rb->MovePosition({12.5f, 1});
    steps(1);
    EXPECT_NEAR(at(e).x, 12.5f, 1e-4f);
    // MovePosition takes world coordinates, and the parent stands at x = 10, so the local x is
    // 12.5 - 10. A world position written straight into the local one would put the object at
    // 22.5.
    EXPECT_NEAR(e->transform().localPosition().x, 2.5f, 1e-4f);
    steps(3);
    EXPECT_NEAR(rb->position().x, 12.5f, 1e-4f);  // the write-back is not taken for a teleport
}

TEST_F(Bodies, ColliderKeepsWorkingWhenOnlyTheBodyIsSwitchedOff) {
    GameObject* area = spawn("Area", Kind::Area, {0, 0});
    auto* collider = area->getComponent<Collider2D>();
    EXPECT_NE(collider->attachedRigidbody(), nullptr);
    // Without its body the collider reports no rigidbody but stays in the world, so the enemy
    // spawned on top of it must still enter the trigger, and only once.
    area->getComponent<Rigidbody2D>()->setEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    spawn("Enemy", Kind::Enemy, {0.5f, 0});
    steps(2);
    EXPECT_EQ(log(area).counts->enters, 1);
    area->getComponent<Rigidbody2D>()->setEnabled(true);
    EXPECT_NE(collider->attachedRigidbody(), nullptr);
    // One body for the area and one for the enemy: switching off and on must leave no extra one
    // behind.
    EXPECT_EQ(world().bodyCount(), 2);
}

// ---- template fields ------------------------------------------------------------------

class Templates : public PhysicsTest {
protected:
    Templates() { engine::registerPhysicsComponents(); }
    // Takes one or more component objects separated by commas and wraps them in a template. The
    // path is the one error messages must name. The prefab is released on return, while the object
    // lives on.
    GameObject* build(const std::string& components) {
        auto prefab = engine::Prefab::fromText(
            R"({"name": "Thing", "components": [)" + components + "]}", "Prefab/Enemy/1001.json");
        return prefab->instantiate(nullptr);
    }
};

TEST_F(Templates, ReadBodyAndColliderFields) {
    GameObject* o =
        build(R"({"type": "Collider2D", "shape": "box", "size": [2, 0.5], "offset": [0, 0.25],
                              "isTrigger": true},
                             {"type": "Rigidbody2D", "bodyType": "kinematic", "mass": 3, "linearDrag": 4,
                              "fixedRotation": true, "gravityScale": 0})");
    auto* rb = o->getComponent<Rigidbody2D>();
    auto* c = o->getComponent<Collider2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->linearDrag(), 4);
    EXPECT_TRUE(rb->fixedRotation());
    EXPECT_EQ(c->shape(), engine::ColliderShape2D::Box);
    EXPECT_EQ(c->size(), (Vec2{2, 0.5f}));
    EXPECT_EQ(c->offset(), (Vec2{0, 0.25f}));
    EXPECT_TRUE(c->isTrigger());
    EXPECT_EQ(c->attachedRigidbody(), rb);  // listed first, moved onto the body once it came
    EXPECT_EQ(world().bodyCount(), 1);
}

TEST_F(Templates, RejectBadFieldsNamingFileAndField) {
    struct Bad {
        const char* component;
        const char* field;
    };
    const Bad cases[] = {
        {R"({"type": "Collider2D", "shape": "triangle"})", "shape"},
        {R"({"type": "Collider2D", "radius": -1})", "radius"},
        {R"({"type": "Collider2D", "size": [1]})", "size"},
        {R"({"type": "Collider2D", "offset": "up"})", "offset"},
        {R"({"type": "Collider2D", "isTrigger": 1})", "isTrigger"},
        {R"({"type": "Rigidbody2D", "bodyType": "floating"})", "bodyType"},
        {R"({"type": "Rigidbody2D", "mass": 0})", "mass"},
        {R"({"type": "Rigidbody2D", "linearDrag": -2})", "linearDrag"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.component);
        try {
            build(bad.component);
            ADD_FAILURE() << "accepted";
        } catch (const engine::Error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Prefab/Enemy/1001.json"), std::string::npos) << message;
            EXPECT_NE(message.find(bad.field), std::string::npos) << message;
        }
    }
}

}  // namespace

// Bodies placed on one point step aside round it, each at once (the next placement sees it), so
// a pile costs no more contacts than a crowd; a body on a free spot, and one whose only
// neighbour is a trigger, stays where it was put.
TEST_F(Bodies, PlacingApartSpreadsBodiesPutOnOnePointAndLeavesFreeOnesAlone) {
    engine::PhysicsWorld& physics = world();
    spawn("Area", Kind::Weapon, {5, 5}, 2);
    // (5, 5) is about 7.1 from the pile's centre, beyond the 6 the pile may reach, so the pile
    // cannot disturb this body in the step at the end.
    GameObject* alone = spawn("Alone", Kind::Enemy, {5, 5}, 0.3f);
    EXPECT_EQ(physics.placeApart(*alone->getComponent<Rigidbody2D>()), (Vec2{5, 5}));

    std::vector<GameObject*> pile;
    for (int i = 0; i < 200; ++i) {
        GameObject* e = spawn("Piled" + std::to_string(i), Kind::Enemy, {0, 0}, 0.3f);
        Vec2 placed = physics.placeApart(*e->getComponent<Rigidbody2D>());
        // No step has run yet, so placeApart itself must have moved the transform to the place it
        // returns.
        EXPECT_EQ(at(e), placed);
        pile.push_back(e);
    }
    EXPECT_EQ(at(pile[0]), (Vec2{0, 0}));  // the first found the point free
    float closest = 1e9f, farthest = 0;
    for (std::size_t i = 0; i < pile.size(); ++i) {
        farthest = std::max(farthest, Vec2::distance(at(pile[i]), Vec2{0, 0}));
        for (std::size_t k = i + 1; k < pile.size(); ++k)
            closest = std::min(closest, Vec2::distance(at(pile[i]), at(pile[k])));
    }
    EXPECT_GE(closest, 0.75f * 0.6f);  // most of a body's width between two centres
    EXPECT_LT(farthest, 6.0f);         // as tight as a crowd: 200 bodies fit in a disc of 5
    steps(1);
    // Left on one point, each of the 200 bodies would touch all the others, 200 * 199 / 2 = 19,900
    // pairs; the bound here is 800.
    EXPECT_LT(physics.box2d().GetContactCount(), 4 * 200);  // piled, about 20,000
    EXPECT_EQ(at(alone), (Vec2{5, 5}));
}
