/*
 * Keeps a body's settings in the component and passes them on to a Box2D body whenever one exists.
 * Enabling looks up the physics world and attaches there; disabling and destruction detach again.
 * The setters store their value first, so it does not depend on a body, while forces and moves
 * without a body are dropped.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    // SetType makes Box2D work out the mass from the shapes again, so mass_ has to be put back.
    // applyMass reads type_, which must be set by then.
    applyMass();
    world_->triggers_.flushExits();  // Box2D dropped the body's contacts
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (body_) world_->requestMove(*this, position.x, position.y);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::velocity() const {
    // AddForce changes only the body, not velocity_, so with a body Box2D's value counts.
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        // SetFixedRotation also resets the mass to what the shapes give; without this call the
        // body would lose mass_.
        applyMass();
    }
}

void Rigidbody2D::setMass(float mass) {
    // Negated so that NaN is refused along with zero and negative values.
    if (!(mass > 0))
        throw Error("Rigidbody2D on '" + gameObject().name() + "': mass must be above 0");
    mass_ = mass;
    applyMass();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

// The shapes give the mass distribution; the body's mass is the one set here.
void Rigidbody2D::applyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Scales the inertia with the mass: shapes giving mass 4 and inertia 2, with mass_ 1, end at
    // inertia 0.5. The check avoids a division by zero when the shapes give no mass.
    md.I = md.mass > 0 ? md.I * (mass_ / md.mass) : 0;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::configure(json::RecordReader& fields) {
    std::string type;
    // An empty type keeps the current type_; unknown text throws.
    fields("bodyType", type);
    if (type == "dynamic")
        type_ = RigidbodyType2D::Dynamic;
    else if (type == "kinematic")
        type_ = RigidbodyType2D::Kinematic;
    else if (type == "static")
        type_ = RigidbodyType2D::Static;
    else if (!type.empty())
        throw Error(fields.context() +
                    ": bodyType: expected \"dynamic\", \"kinematic\" or \"static\", found \"" +
                    type + "\"");
    // Box2D's solver turns a mass near the float's smallest or largest into NaN positions.
    constexpr float kMinMass = 0.001f, kMaxMass = 1e6f, kMaxDrag = 1e6f;
    fields("mass", mass_);
    // NaN fails the comparisons and is refused too; the limits themselves are allowed.
    if (!(mass_ >= kMinMass && mass_ <= kMaxMass))
        throw Error(fields.context() + ": mass: expected a number from 0.001 to 1000000");
    fields("linearDrag", linearDrag_);
    if (!(linearDrag_ >= 0 && linearDrag_ <= kMaxDrag))
        throw Error(fields.context() + ": linearDrag: expected a number from 0 to 1000000");
    fields("fixedRotation", fixedRotation_);
}

void Rigidbody2D::onEnable() {
    world_ = &Engine::current().service<PhysicsWorld>();
    world_->attach(*this);
}

void Rigidbody2D::onDisable() {
    // world_ is null until the first enable.
    if (world_) world_->detach(*this);
}

void Rigidbody2D::onDestroyed() {
    if (world_) world_->detach(*this);
}

}  // namespace engine
