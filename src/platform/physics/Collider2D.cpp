/*
 * Holds the settings of a collider and passes changes on to PhysicsWorld, which owns the Box2D
 * side. While there is no fixture the setters only store; attaching, from onEnable, builds the
 * fixture from the stored fields. configure writes the fields without telling the world.
 */
#include "platform/physics/Collider2D.h"

#include <vector>

#include <box2d/box2d.h>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

void requireSize(float value, const char* what) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0)) throw Error(std::string("Collider2D: ") + what + " must be 0 or more");
}

}  // namespace

void Collider2D::setShape(ColliderShape2D shape) {
    if (shape == shape_) return;
    shape_ = shape;
    // A new kind of shape makes the world replace the fixture, so a pointer taken from fixture()
    // before is stale.
    if (fixture_) world_->shapeChanged(*this);
}

void Collider2D::setRadius(float radius) {
    requireSize(radius, "radius");
    radius_ = radius;
    if (fixture_) world_->shapeChanged(*this);
}

void Collider2D::setSize(Vec2 size) {
    requireSize(size.x, "size");
    // Both sides are checked before size_ changes, so a throw leaves the old size.
    requireSize(size.y, "size");
    size_ = size;
    if (fixture_) world_->shapeChanged(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    if (fixture_) world_->shapeChanged(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (fixture_) world_->triggerChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A slot of its own means a static body, even if the object has a Rigidbody2D without a body.
    if (!fixture_ || ownSlot_ >= 0) return nullptr;
    return gameObject().getComponent<Rigidbody2D>();
}

void Collider2D::configure(json::RecordReader& fields) {
    const std::string& where = fields.context();
    std::string shape;
    fields("shape", shape);
    if (shape == "circle")
        shape_ = ColliderShape2D::Circle;
    else if (shape == "box")
        shape_ = ColliderShape2D::Box;
    else if (!shape.empty())
        throw Error(where + ": shape: expected \"circle\" or \"box\", found \"" + shape + "\"");
    fields("radius", radius_);
    if (!(radius_ >= 0)) throw Error(where + ": radius: expected a number of 0 or more");
    // Starts from the current size, so an absent member passes the length check and writes the
    // same values back.
    std::vector<float> size{size_.x, size_.y};
    fields("size", size);
    if (size.size() != 2 || !(size[0] >= 0) || !(size[1] >= 0))
        throw Error(where + ": size: expected [width, height] of numbers of 0 or more");
    size_ = {size[0], size[1]};
    std::vector<float> offset{offset_.x, offset_.y};
    fields("offset", offset);
    if (offset.size() != 2) throw Error(where + ": offset: expected [x, y]");
    offset_ = {offset[0], offset[1]};
    fields("isTrigger", isTrigger_);
}

void Collider2D::onEnable() {
    world_ = &Engine::current().service<PhysicsWorld>();
    world_->attach(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->detach(*this);
}

void Collider2D::onDestroyed() {
    // After onDisable the fixture is already gone and detach returns at once.
    if (world_) world_->detach(*this);
}

}  // namespace engine
