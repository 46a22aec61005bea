#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// Position, scale and rotation about z of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees);

    Vec3 position() const;  // world position
    void setPosition(Vec3 world);
    float rotation() const;  // world rotation, degrees about z
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    // The object's own axes in world space (unit length).
    Vec2 right() const;
    Vec2 up() const;
    // Moves along the object's own axes (Translate in self space) or in world space.
    void translateSelf(Vec3 delta);
    void translateWorld(Vec3 delta) { setPosition(position() + delta); }

    Vec2 transformPoint(Vec2 local) const;         // local -> world
    Vec2 inverseTransformPoint(Vec2 world) const;  // world -> local

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Bumped on every write of this transform or an ancestor; the physics layer compares it to
    // learn that game code teleported an object.
    uint32_t version() const;
    // Writes the world position without counting as a teleport (the physics layer's own sync).
    void setPositionFromPhysics(Vec2 world);

private:
    void touch();
    void refreshPlain();
    // Every ancestor sits at the origin unscaled and unturned (grouping nodes such as a pool's):
    // world values are then the local ones, with no arithmetic on the way.
    bool plainAncestors() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    uint32_t version_ = 1;
    bool plain_ = true;  // at the origin, scale 1, rotation 0
};

}  // namespace engine
