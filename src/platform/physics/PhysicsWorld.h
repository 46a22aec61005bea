#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/TriggerContacts.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The scene's Box2D world (no gravity), an engine service. It steps in every fixed step,
// after FixedUpdate, and is made anew when a scene loads.
//
// Each step: bodies whose transform game code changed are teleported there, pending
// MovePosition requests become one step of velocity, Box2D steps, moving bodies write their
// position back, and the trigger callbacks run.
//
// Contacts: Box2D pairs two shapes only when at least one body is dynamic. So a trigger
// without a body (a static body of its own) or on a kinematic body reports overlaps with
// dynamic bodies (player, enemies) but never with another static or kinematic one.
// Sleeping is off, so a resting body still sees a trigger that moves onto it.
//
// Bodies take the object's rotation when they are placed; only positions are written back
// (the game's bodies stay upright).
class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // One physics step; the engine's fixed step calls it with Time::fixedDeltaTime().
    void step(float dt);

    // A trigger makes no pair (no contact, no trigger callbacks) with any collider whose object
    // carries the same tag when that tag is quiet: a crowd whose members turn into triggers
    // would otherwise pair each with each, and each with the solid ones around it. Two solid
    // members still push each other; pairs with objects of other tags are untouched.
    void ignoreTriggerPairsWithin(const std::string& tag);

    // Box2D's solver settings for every step. The defaults are Box2D's own (8 velocity and 3
    // position iterations, continuous collision on); a scene load goes back to them.
    // Each iteration goes over every contact once more per step: beyond this the battle stands
    // still (Box2D's own advice is 8 and 3). setSolver holds the counts to 1 (0) .. this.
    static constexpr int kMaxIterations = 50;
    struct Solver {
        int velocityIterations = 8;
        int positionIterations = 3;
        bool continuous = true;
    };
    const Solver& solver() const { return solver_; }
    void setSolver(const Solver& solver);

    // Moves a body that has just been placed (its object activated at a point, say a spawn) to
    // the nearest spot where no other solid body's centre lies closer than its own width, on a
    // spiral round the point, so that bodies placed on one point do not stand on one another:
    // such a pile costs each with each until it has pushed itself apart. A body on a free spot
    // stays where it is. Placements in the same frame on the point of the previous one go on
    // round its spiral.
    // Returns the body's position.
    Vec2 placeApart(Rigidbody2D& rb);

    int bodyCount() const { return static_cast<int>(slots_.size()); }
    int triggerContactCount() const { return triggers_.count(); }
    b2World& box2d() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;
    class Filter;

    // One Box2D body and the object it follows.
    struct Slot {
        b2Body* body;
        Transform* transform;
        Rigidbody2D* rigidbody;  // null for a collider's own static body
        Collider2D* collider;    // the owner of an own body
        uint32_t version;        // the transform's version at the last sync
        float x, y;              // the position both sides agreed on at the last sync
        float moveX, moveY;      // MovePosition target
        float keptVx, keptVy;    // the body's own velocity while a move runs
        bool moveRequested;
        bool moveApplied;
    };

    void attach(Rigidbody2D& rb);
    void detach(Rigidbody2D& rb);
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    void triggerChanged(Collider2D& c);
    void shapeChanged(Collider2D& c);
    void requestMove(Rigidbody2D& rb, float x, float y);

    int addSlot(b2Body* body, Transform& transform, Rigidbody2D* rb, Collider2D* owner);
    void removeSlot(int index);
    void syncFromTransform(Slot& s);
    void createFixture(Collider2D& c, b2Body& body);
    void rebuild();

    Engine& engine_;
    TriggerContacts triggers_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::string> quietTriggerTags_;  // for ignoreTriggerPairsWithin
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;  // goes first, while its listener still exists
    std::vector<Slot> slots_;
    Solver solver_;
    // The spiral of the last placeApart: its point, the turn it reached, its frame.
    Vec2 placedFrom_{NAN, NAN};
    int placedTurn_ = 0;
    int placedFrame_ = -1;
    uint32_t nextColliderId_ = 1;
    int stepHook_ = 0;
    int sceneHook_ = 0;
};

}  // namespace engine
