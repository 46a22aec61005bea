#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Fixture;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

enum class ColliderShape2D { Circle, Box };

// A circle or box shape of its object, scaled by the object's scale. Attached to the object's
// Rigidbody2D when it has one, otherwise (also on a child of an object with a body) to a static
// body of its own that follows the object's transform. Colliders of one object and its
// children never touch one another when that object has a body (an enemy's own feeler); the
// family is settled when the collider is enabled. A trigger reports overlaps to the behaviours of
// both objects and pushes nothing. Template fields: "shape" ("circle" | "box"), "radius", "size":
// [w, h], "offset": [x, y], "isTrigger".
class Collider2D : public Component {
public:
    ColliderShape2D shape() const { return shape_; }
    void setShape(ColliderShape2D shape);
    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // Can be switched at any time, also from inside a trigger callback.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The object's Rigidbody2D when this collider is attached to it.
    Rigidbody2D* attachedRigidbody() const;
    b2Fixture* fixture() const { return fixture_; }

    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    friend class TriggerContacts;

    ColliderShape2D shape_ = ColliderShape2D::Circle;
    float radius_ = 0.5f;
    Vec2 size_{1, 1};
    Vec2 offset_;
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    int ownSlot_ = -1;  // the world's slot of the collider's own static body, if it has one
    uint32_t id_ = 0;   // names the collider in trigger pairs; new on every attach
    const GameObject* family_ = nullptr;  // the object whose body it moves with: no contacts inside
    int pairCount_ = 0;                   // trigger overlaps it takes part in
    Vec2 appliedScale_{1, 1};             // the object scale the shape was built with
    float appliedRotation_ = 0;           // and the object rotation, degrees
};

}  // namespace engine
