#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <box2d/box2d.h>

#include "platform/base/PortableMath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D keeps shapes above this size (a zero-area polygon breaks its mass computation).
constexpr float kMinExtent = 0.001f;
// Far beyond any object of the game; beyond it Box2D's mass and bounds arithmetic overflows
// (a radius of 3e38 fails its inertia assertion), so a hostile template's size is held here.
constexpr float kMaxExtent = 10000.0f;
constexpr float kMaxOffsetPerExtent = 100.0f;

float extent(float e) {
    return std::clamp(e, kMinExtent, kMaxExtent);
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Positions written back through a parent transform come back with rounding.
bool differs(float a, float b) {
    return std::fabs(a - b) > 1e-4f * std::max(1.0f, std::fabs(a));
}

b2BodyType toBox2d(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Writes the collider's shape, scaled by the object's scale and turned by its rotation
// (degrees), into a Box2D shape. Bodies themselves never turn: Box2D would take the sine and
// cosine of a body's angle from the C library, whose last bit differs between platforms, so
// the turn is built into the shape with our own (the same bits everywhere).
void buildShape(const Collider2D& c, Vec2 scale, float rotation, b2CircleShape& circle,
                b2PolygonShape& box) {
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    bool round = c.shape() == ColliderShape2D::Circle;
    float rx = round ? extent(c.radius() * std::max(sx, sy)) : extent(c.size().x * sx * 0.5f);
    float ry = round ? rx : extent(c.size().y * sy * 0.5f);
    // Box2D moves the inertia to the centre of mass in floats: an offset far beyond the
    // shape's own size cancels it to zero and fails its assertion.
    float most = std::min(kMaxExtent, std::max(rx, ry) * kMaxOffsetPerExtent);
    b2Vec2 offset(std::clamp(c.offset().x * scale.x, -most, most),
                  std::clamp(c.offset().y * scale.y, -most, most));
    portable::SinCos turn = portable::sinCosDegrees(rotation);
    b2Transform place;
    place.q.s = turn.sin;
    place.q.c = turn.cos;
    place.p = b2Mul(place.q, offset);
    if (round) {
        circle.m_radius = rx;
        circle.m_p = place.p;
        return;
    }
    box.SetAsBox(rx, ry);
    for (int32 i = 0; i < box.m_count; ++i) {
        box.m_vertices[i] = b2Mul(place, box.m_vertices[i]);
        box.m_normals[i] = b2Mul(place.q, box.m_normals[i]);
    }
    box.m_centroid = place.p;
}

}  // namespace

// Box2D calls it while it is busy: it only records, game code runs later.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(TriggerContacts& triggers) : triggers_(triggers) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) triggers_.add(*colliderOf(a), *colliderOf(b));
    }
    void EndContact(b2Contact* contact) override {
        triggers_.remove(*colliderOf(contact->GetFixtureA()), *colliderOf(contact->GetFixtureB()));
    }

private:
    TriggerContacts& triggers_;
};

// Keeps the shapes of one body family (an object with a body, its children) apart, and a
// trigger from anything of its own quiet tag (ignoreTriggerPairsWithin).
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const std::vector<std::string>& quietTags) : quietTags_(quietTags) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const GameObject* family = colliderOf(a)->family_;
        if (family && family == colliderOf(b)->family_) return false;
        if ((a->IsSensor() || b->IsSensor()) && !quietTags_.empty()) {
            const std::string& tag = colliderOf(a)->gameObject().tag();
            if (tag == colliderOf(b)->gameObject().tag() &&
                std::find(quietTags_.begin(), quietTags_.end(), tag) != quietTags_.end())
                return false;
        }
        return b2ContactFilter::ShouldCollide(a, b);
    }

private:
    const std::vector<std::string>& quietTags_;
};

PhysicsWorld::PhysicsWorld()
    : engine_(Engine::current()),
      triggers_(engine_),
      listener_(std::make_unique<Listener>(triggers_)),
      filter_(std::make_unique<Filter>(quietTriggerTags_)) {
    rebuild();
    stepHook_ =
        engine_.addFrameHook(FramePhase::FixedStep, [this] { step(Time::fixedDeltaTime()); });
    sceneHook_ = engine_.addSceneHook([this](const std::string&) { rebuild(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeFrameHook(stepHook_);
    engine_.removeSceneHook(sceneHook_);
    // Normally every body went with its object; forget any that did not.
    for (Slot& s : slots_) {
        for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = colliderOf(f);
            c->fixture_ = nullptr;
            c->ownSlot_ = -1;
            c->world_ = nullptr;
        }
        if (s.rigidbody) {
            s.rigidbody->body_ = nullptr;
            s.rigidbody->slot_ = -1;
            s.rigidbody->world_ = nullptr;
        }
    }
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    for (Slot& s : slots_) {
        uint32_t v = s.transform->version();
        // A body's write-back does not count as a change, so a collider of its own on a child
        // of a moving body has to look at where it is now.
        if (v != s.version || (!s.rigidbody && s.transform->parent())) {
            s.version = v;
            syncFromTransform(s);
        }
        if (!s.moveRequested) continue;
        s.moveRequested = false;
        b2Body* b = s.body;
        b2Vec2 target(s.moveX, s.moveY);
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(target, 0);
            s.x = target.x;
            s.y = target.y;
            s.transform->setPositionFromPhysics({target.x, target.y});
            continue;
        }
        b2Vec2 kept = b->GetLinearVelocity();
        s.keptVx = kept.x;
        s.keptVy = kept.y;
        s.moveApplied = true;
        b2Vec2 d = target - b->GetPosition();
        if (d.LengthSquared() > 0.81f * b2_maxTranslationSquared) {
            // Farther than Box2D moves a body in one step: place it.
            b->SetTransform(target, 0);
            b->SetLinearVelocity(b2Vec2_zero);
            continue;
        }
        b2Vec2 velocity = (1.0f / dt) * d;
        // Box2D damps the velocity before it moves the body; undo that for this step.
        if (b->GetType() == b2_dynamicBody) velocity *= 1.0f + dt * b->GetLinearDamping();
        b->SetLinearVelocity(velocity);
    }

    triggers_.setHold(true);
    world_->Step(dt, solver_.velocityIterations, solver_.positionIterations);
    triggers_.setHold(false);

    for (Slot& s : slots_) {
        if (s.moveApplied) {
            s.moveApplied = false;
            s.body->SetLinearVelocity(b2Vec2(s.keptVx, s.keptVy));
        }
        if (!s.rigidbody || s.body->GetType() == b2_staticBody) continue;
        const b2Vec2& p = s.body->GetPosition();
        if (p.x != s.x || p.y != s.y) {
            s.transform->setPositionFromPhysics({p.x, p.y});
            s.x = p.x;
            s.y = p.y;
        }
    }

    triggers_.dispatchStep();
}

void PhysicsWorld::syncFromTransform(Slot& s) {
    Transform& t = *s.transform;
    Vec3 p = t.position();
    float rotation = t.rotation();
    Vec3 scale3 = t.lossyScale();
    Vec2 scale{scale3.x, scale3.y};
    bool reshaped = false;
    for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = colliderOf(f);
        if (c->appliedScale_ == scale && c->appliedRotation_ == rotation) continue;
        c->appliedScale_ = scale;
        c->appliedRotation_ = rotation;
        b2CircleShape circle;
        b2PolygonShape box;
        buildShape(*c, scale, rotation, circle, box);
        if (c->shape() == ColliderShape2D::Circle)
            *static_cast<b2CircleShape*>(f->GetShape()) = circle;
        else
            *static_cast<b2PolygonShape*>(f->GetShape()) = box;
        reshaped = true;
    }
    if (reshaped && s.rigidbody) s.rigidbody->applyMass();
    bool moved = differs(p.x, s.x) || differs(p.y, s.y);
    if (moved) {
        // Game code placed the object: teleport the body there.
        s.body->SetTransform(b2Vec2(p.x, p.y), 0);
        s.x = p.x;
        s.y = p.y;
    } else if (reshaped) {
        s.body->SetTransform(s.body->GetPosition(), 0);  // refreshes the broad phase
    }
}

// ---- placing apart ------------------------------------------------------------------------

namespace {

// Whether a solid fixture of a body other than `self` has its centre within `distance` of p.
class SolidCentreNear : public b2QueryCallback {
public:
    SolidCentreNear(b2Vec2 p, float distance, const b2Body* self)
        : p_(p), distanceSquared_(distance * distance), self_(self) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() || f->GetBody() == self_) return true;
        if (b2DistanceSquared(centreOf(*f), p_) < distanceSquared_) found = true;
        return !found;
    }
    // A circle's centre; for other shapes the middle of their bounds.
    static b2Vec2 centreOf(const b2Fixture& f) {
        if (f.GetType() == b2Shape::e_circle)
            return f.GetBody()->GetWorldPoint(static_cast<const b2CircleShape*>(f.GetShape())->m_p);
        b2AABB box;
        f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
        return box.GetCenter();
    }
    bool found = false;

private:
    b2Vec2 p_;
    float distanceSquared_;
    const b2Body* self_;
};

}  // namespace

Vec2 PhysicsWorld::placeApart(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || !body->GetFixtureList()) return rb.position();
    // The body's width, from its shapes' bounds; a spot is free when no other centre lies within
    // most of it (a little overlap is left to the solver).
    b2AABB bounds;
    body->GetFixtureList()->GetShape()->ComputeAABB(&bounds, body->GetTransform(), 0);
    for (b2Fixture* f = body->GetFixtureList()->GetNext(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        bounds.Combine(box);
    }
    b2Vec2 extents = bounds.GetExtents();
    float width = 2 * std::max(extents.x, extents.y);
    float clear = 0.75f * width;
    b2Vec2 from = body->GetPosition();
    auto freeAt = [&](b2Vec2 p) {
        SolidCentreNear near(p, clear, body);
        b2AABB box;
        box.lowerBound = p - b2Vec2(clear, clear);
        box.upperBound = p + b2Vec2(clear, clear);
        world_->QueryAABB(&near, box);
        return !near.found;
    };
    // In the frame of the last placement, on its point: where its spiral stopped (the bodies
    // placed there since have not moved yet).
    int turn = 0;
    if (Time::frameCount() == placedFrame_ && from.x == placedFrom_.x && from.y == placedFrom_.y)
        turn = placedTurn_;
    // A sunflower spiral: turn k at radius 0.5 * width * sqrt(k), about one body's room per turn.
    constexpr float kGoldenAngle = 2.39996323f;
    constexpr int kMostTurns = 256;  // beyond, the last one is taken: the solver parts them
    b2Vec2 at = from;
    for (int tries = 0; tries < kMostTurns; ++tries, ++turn) {
        float r = 0.5f * width * std::sqrt(static_cast<float>(turn));
        float a = kGoldenAngle * static_cast<float>(turn);
        portable::SinCos turned = portable::sinCos(a);
        at = from + b2Vec2(r * turned.cos, r * turned.sin);
        if (freeAt(at)) break;
    }
    placedFrom_ = {from.x, from.y};
    placedTurn_ = turn + 1;
    placedFrame_ = Time::frameCount();
    if (at.x == from.x && at.y == from.y) return {from.x, from.y};
    // Placed at once, broad phase included, so that the next placement sees it.
    body->SetTransform(at, body->GetAngle());
    Slot& s = slots_[static_cast<std::size_t>(rb.slot_)];
    Transform& t = *s.transform;
    t.setPositionFromPhysics({at.x, at.y});
    s.x = at.x;
    s.y = at.y;
    s.version = t.version();
    return {at.x, at.y};
}

// ---- bodies -----------------------------------------------------------------------------

int PhysicsWorld::addSlot(b2Body* body, Transform& transform, Rigidbody2D* rb, Collider2D* owner) {
    Vec3 p = transform.position();
    Slot s{};
    s.body = body;
    s.transform = &transform;
    s.rigidbody = rb;
    s.collider = owner;
    s.version = transform.version();
    s.x = p.x;
    s.y = p.y;
    slots_.push_back(s);
    return static_cast<int>(slots_.size()) - 1;
}

void PhysicsWorld::removeSlot(int index) {
    auto i = static_cast<std::size_t>(index);
    if (i + 1 != slots_.size()) {
        slots_[i] = slots_.back();
        if (slots_[i].rigidbody) slots_[i].rigidbody->slot_ = index;
        if (slots_[i].collider) slots_[i].collider->ownSlot_ = index;
    }
    slots_.pop_back();
}

void PhysicsWorld::attach(Rigidbody2D& rb) {
    if (rb.body_) return;
    Transform& t = rb.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = toBox2d(rb.type_);
    def.position.Set(p.x, p.y);
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.linearDamping = rb.linearDrag_;
    def.fixedRotation = rb.fixedRotation_;
    def.allowSleep = false;
    rb.body_ = world_->CreateBody(&def);
    rb.slot_ = addSlot(rb.body_, t, &rb, nullptr);
    // Colliders that came first sit on bodies of their own: move them over.
    GameObject& o = rb.gameObject();
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(o.components()[i].get());
        if (c && c->fixture_ && c->ownSlot_ >= 0) {
            detach(*c);
            attach(*c);
        }
    }
    rb.applyMass();
}

void PhysicsWorld::detach(Rigidbody2D& rb) {
    if (!rb.body_) return;
    b2Body* body = rb.body_;
    rb.velocity_ = {};  // a pooled enemy comes back standing, not still flying from a hit
    // The body's colliders, kept on the stack (a pool takes bodies back every frame); exits
    // delivered below may detach other bodies, so no shared list can hold them.
    std::array<Collider2D*, 8> few{};
    std::vector<Collider2D*> many;
    std::span<Collider2D*> colliders;
    std::size_t count = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    if (count <= few.size()) {
        std::size_t i = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) few[i++] = colliderOf(f);
        colliders = std::span<Collider2D*>(few.data(), count);
    } else {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            many.push_back(colliderOf(f));
        colliders = many;
    }
    removeSlot(rb.slot_);
    rb.slot_ = -1;
    rb.body_ = nullptr;
    world_->DestroyBody(body);  // ends its contacts: exits are recorded
    for (Collider2D* c : colliders) {
        c->fixture_ = nullptr;
        triggers_.removeAll(*c);
    }
    triggers_.flushExits();
    // Only the body went (its component was disabled): the colliders stay, on bodies of their own.
    for (Collider2D* c : colliders)
        if (!c->fixture_ && c->isActiveAndEnabled()) attach(*c);
}

void PhysicsWorld::attach(Collider2D& c) {
    if (c.fixture_) return;
    Rigidbody2D* rb = c.gameObject().getComponent<Rigidbody2D>();
    b2Body* body = rb ? rb->body_ : nullptr;
    if (!body) {
        Transform& t = c.transform();
        Vec3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        body = world_->CreateBody(&def);
        c.ownSlot_ = addSlot(body, t, nullptr, &c);
    }
    c.id_ = nextColliderId_++;
    c.family_ = nullptr;
    for (const GameObject* o = &c.gameObject(); o && !c.family_; o = o->parent())
        if (o->getComponent<Rigidbody2D>()) c.family_ = o;
    createFixture(c, *body);
    if (rb && rb->body_ == body) rb->applyMass();
}

void PhysicsWorld::detach(Collider2D& c) {
    if (!c.fixture_) return;
    b2Fixture* f = c.fixture_;
    b2Body* body = f->GetBody();
    c.fixture_ = nullptr;
    if (c.ownSlot_ >= 0) {
        removeSlot(c.ownSlot_);
        c.ownSlot_ = -1;
        world_->DestroyBody(body);  // ends its contacts: exits are recorded
    } else {
        body->DestroyFixture(f);
        if (Rigidbody2D* rb = c.gameObject().getComponent<Rigidbody2D>(); rb && rb->body_ == body)
            rb->applyMass();
    }
    triggers_.removeAll(c);
    triggers_.flushExits();
}

void PhysicsWorld::createFixture(Collider2D& c, b2Body& body) {
    Vec3 s = c.transform().lossyScale();
    c.appliedScale_ = {s.x, s.y};
    c.appliedRotation_ = c.transform().rotation();
    b2CircleShape circle;
    b2PolygonShape box;
    buildShape(c, c.appliedScale_, c.appliedRotation_, circle, box);
    b2FixtureDef def;
    def.shape = c.shape() == ColliderShape2D::Circle ? static_cast<b2Shape*>(&circle) : &box;
    def.density = 1;
    def.friction = 0;  // a crowd slides past one another instead of rolling
    def.restitution = 0;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body.CreateFixture(&def);
}

void PhysicsWorld::ignoreTriggerPairsWithin(const std::string& tag) {
    if (std::find(quietTriggerTags_.begin(), quietTriggerTags_.end(), tag) ==
        quietTriggerTags_.end())
        quietTriggerTags_.push_back(tag);
}

void PhysicsWorld::setSolver(const Solver& solver) {
    solver_ = solver;
    solver_.velocityIterations = std::clamp(solver_.velocityIterations, 1, kMaxIterations);
    solver_.positionIterations = std::clamp(solver_.positionIterations, 0, kMaxIterations);
    world_->SetContinuousPhysics(solver_.continuous);
}

void PhysicsWorld::triggerChanged(Collider2D& c) {
    if (!c.fixture_) return;
    c.fixture_->SetSensor(c.isTrigger_);
    // The filter depends on the flag: its pairs are looked at again in the next step (a pair
    // it now refuses ends there, with its exit; one it now takes begins).
    c.fixture_->Refilter();
    // Box2D keeps the contact when the flag flips and reports nothing, so settle each
    // touching pair here: enter when it has become a trigger pair, exit when it no longer is.
    for (b2ContactEdge* e = c.fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if ((a != c.fixture_ && b != c.fixture_) || !contact->IsTouching()) continue;
        if (!filter_->ShouldCollide(a, b))
            triggers_.remove(*colliderOf(a), *colliderOf(b));
        else if (a->IsSensor() || b->IsSensor())
            triggers_.add(*colliderOf(a), *colliderOf(b));
        else
            triggers_.remove(*colliderOf(a), *colliderOf(b));
    }
    triggers_.flushExits();
}

void PhysicsWorld::shapeChanged(Collider2D& c) {
    // A shape of another kind needs a new fixture; a new size or offset is rewritten in place
    // at the next sync, which keeps the contacts.
    b2Shape::Type want =
        c.shape() == ColliderShape2D::Circle ? b2Shape::e_circle : b2Shape::e_polygon;
    if (c.fixture_ && c.fixture_->GetType() != want) {
        detach(c);
        attach(c);
        return;
    }
    c.appliedScale_ = {NAN, NAN};
    int slot = c.ownSlot_;
    if (slot < 0)
        if (Rigidbody2D* rb = c.attachedRigidbody()) slot = rb->slot_;
    if (slot >= 0) syncFromTransform(slots_[static_cast<std::size_t>(slot)]);
}

void PhysicsWorld::requestMove(Rigidbody2D& rb, float x, float y) {
    Slot& s = slots_[static_cast<std::size_t>(rb.slot_)];
    s.moveRequested = true;
    s.moveX = x;
    s.moveY = y;
}

void PhysicsWorld::rebuild() {
    // Survivors of a scene load keep their bodies, in a fresh world.
    std::vector<std::pair<ObjectRef, Rigidbody2D*>> bodies;
    std::vector<std::pair<ObjectRef, Collider2D*>> colliders;
    for (Slot& s : slots_) {
        if (s.rigidbody) bodies.emplace_back(&s.rigidbody->gameObject(), s.rigidbody);
        for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
            colliders.emplace_back(&colliderOf(f)->gameObject(), colliderOf(f));
    }
    for (auto& [ref, c] : colliders)
        if (ref.get()) detach(*c);
    for (auto& [ref, rb] : bodies)
        if (ref.get()) detach(*rb);
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    world_->SetAllowSleeping(false);
    solver_ = Solver{};
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    for (auto& [ref, rb] : bodies)
        if (ref.get() && rb->isActiveAndEnabled()) attach(*rb);
    for (auto& [ref, c] : colliders)
        if (ref.get() && c->isActiveAndEnabled()) attach(*c);
}

}  // namespace engine
