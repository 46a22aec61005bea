#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body for its object. The body exists while the component is enabled on an active
// object; before that the setters keep their values for the body to come. A body that goes
// (its object deactivated, say by a pool) takes its velocity with it.
// Template fields: "bodyType" ("dynamic" | "kinematic" | "static"), "mass", "linearDrag",
// "fixedRotation" ("gravityScale" is accepted and ignored: the world has no gravity).
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);

    // Moves the body to position during the next physics step. The velocity needed for that
    // step is not kept: afterwards the body has its own velocity again (an impulse's, say).
    void MovePosition(Vec2 position);
    // Force: applied over the next step. Impulse: changes the velocity at once (mass-scaled).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    float mass() const { return mass_; }
    void setMass(float mass);
    // The body's position (the object's while there is no body).
    Vec2 position() const;

    b2Body* body() const { return body_; }

    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    void applyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    bool fixedRotation_ = false;
    Vec2 velocity_;  // kept while there is no body

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int slot_ = -1;  // the world's body slot
};

}  // namespace engine
