/*
 * Computes world position, rotation and scale on demand by walking up the parents, and turns world
 * values back into local ones for the setters. No world value is stored: the state is the local
 * values, a version counter and a flag telling whether the local values are all neutral. Each
 * write of a local value must end in touch(), or in refreshPlain() alone for the physics sync,
 * because the getters' shortcut trusts that flag on every ancestor.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1). Zero returns the input
// exactly, with no rounding.
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    portable::SinCos r = portable::sinCosDegrees(degrees);
    return {v.x * r.cos - v.y * r.sin, v.x * r.sin + v.y * r.cos};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::touch() {
    ++version_;
    refreshPlain();
}

void Transform::refreshPlain() {
    plain_ = localPosition_ == Vec3{} && localScale_ == Vec3{1, 1, 1} && localRotation_ == 0;
}

bool Transform::plainAncestors() const {
    for (Transform* p = parent(); p; p = p->parent())
        if (!p->plain_) return false;
    return true;
}

uint32_t Transform::version() const {
    // Counters only go up, so a write anywhere on the chain changes the sum: 3 + 1 + 2 is 6, and 7
    // after the parent moves.
    uint32_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v += p->version_;
    return v;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalScale(Vec3 s) {
    // Facing is set every step by whoever moves; an unchanged scale must not make the physics
    // side rebuild the object's shapes and body position.
    if (s == localScale_) return;
    localScale_ = s;
    touch();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    if (!p || plainAncestors()) return localPosition_;
    Vec3 ps = p->lossyScale();
    // Scale first, then turn, then shift. Local (1, 0) under a parent at (10, 0) with scale 2 and
    // rotation 90 becomes (2, 0), then (0, 2), then world (10, 2).
    Vec2 scaled{localPosition_.x * ps.x, localPosition_.y * ps.y};
    Vec3 pp = p->position();  // once: each call walks the whole parent chain
    Vec2 w = pp.xy() + rotate(scaled, p->rotation());
    return {w.x, w.y, pp.z + localPosition_.z * ps.z};
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec3 here = position();
    // Undoes transformPoint in reverse order: shift, turn back, then divide by the scale. An axis
    // of scale 0 has no inverse and gives 0.
    Vec2 d = rotate(world - here.xy(), -rotation());
    Vec3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    return position().xy() + rotate({local.x * s.x, local.y * s.y}, rotation());
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    if (!p || plainAncestors()) {
        localPosition_ = world;
    } else {
        Vec2 l = p->inverseTransformPoint(world.xy());
        Vec3 ps = p->lossyScale();
        float z = ps.z != 0 ? (world.z - p->position().z) / ps.z : 0;
        localPosition_ = {l.x, l.y, z};
    }
    touch();
}

void Transform::setPositionFromPhysics(Vec2 world) {
    // Called for every moving body after every step: the parent is read once, and the usual
    // case (a plain grouping node) needs no inverse transform.
    Transform* p = parent();
    if (!p || plainAncestors()) {
        localPosition_.x = world.x;
        localPosition_.y = world.y;
        // The flag must follow the new position because children read it, but version_ stays as it
        // was. z is left alone too.
        refreshPlain();
        return;
    }
    float parentRotation = p->rotation();
    Vec3 parentScale = p->lossyScale();
    Vec2 parentPosition = p->position().xy();
    Vec2 d = rotate(world - parentPosition, -parentRotation);
    localPosition_.x = parentScale.x != 0 ? d.x / parentScale.x : 0;
    localPosition_.y = parentScale.y != 0 ? d.y / parentScale.y : 0;
    refreshPlain();
}

float Transform::rotation() const {
    Transform* p = parent();
    return p && !plainAncestors() ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
    Transform* p = parent();
    // World 90 under a parent at 30 is stored as 60.
    localRotation_ = p ? degrees - p->rotation() : degrees;
    touch();
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p && !plainAncestors() ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec2 Transform::right() const {
    return rotate({1, 0}, rotation());
}
Vec2 Transform::up() const {
    return rotate({0, 1}, rotation());
}

void Transform::translateSelf(Vec3 delta) {
    Vec2 d = right() * delta.x + up() * delta.y;
    Vec3 p = position();
    setPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

}  // namespace engine
