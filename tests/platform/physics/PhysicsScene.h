#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace physicstest {

using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;

// Trigger callbacks seen by one object; kept outside the object so that they survive it.
struct TriggerCounts {
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> others;  // "enter Name", "exit Name" (stays are only counted)
};

class TriggerLog : public engine::Behaviour {
public:
    std::shared_ptr<TriggerCounts> counts = std::make_shared<TriggerCounts>();
    std::function<void(Collider2D&)> onEnter, onStay, onExit;

    void OnTriggerEnter2D(Collider2D& other) override {
        ++counts->enters;
        counts->others.push_back("enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        ++counts->stays;
        if (onStay) onStay(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        ++counts->exits;
        counts->others.push_back("exit " + other.gameObject().name());
        if (onExit) onExit(other);
    }
};

// What the game's objects are made of.
enum class Kind {
    Weapon,        // trigger collider, no body
    Area,          // trigger on a kinematic body
    Player,        // dynamic fixed-rotation body, trigger collider
    Enemy,         // dynamic body, solid circle
    KnockedEnemy,  // an enemy whose collider an effect turned into a trigger
};

inline GameObject* spawn(const std::string& name, Kind kind, Vec2 at, float radius = 0.5f,
                         float drag = 0, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().setPosition({at.x, at.y, 0});
    if (kind != Kind::Weapon) {
        auto* rb = o->addComponent<engine::Rigidbody2D>();
        rb->setBodyType(kind == Kind::Area ? engine::RigidbodyType2D::Kinematic
                                           : engine::RigidbodyType2D::Dynamic);
        rb->setFixedRotation(true);
        rb->setLinearDrag(drag);
    }
    auto* c = o->addComponent<Collider2D>();
    c->setRadius(radius);
    c->setIsTrigger(kind != Kind::Enemy);
    o->addComponent<TriggerLog>();
    return o;
}

inline TriggerLog& log(GameObject* o) {
    return *o->getComponent<TriggerLog>();
}
inline Vec2 at(GameObject* o) {
    return o->transform().position().xy();
}

class PhysicsTest : public testsupport::EngineTest {
protected:
    // Frames of one physics step each.
    void steps(int n) { frames(n, engine::Time::fixedDeltaTime()); }
    engine::PhysicsWorld& world() { return engine_.service<engine::PhysicsWorld>(); }
};

}  // namespace physicstest
