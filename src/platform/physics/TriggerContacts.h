#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/physics/PairIndex.h"

namespace engine {

class Collider2D;
class Engine;

// The overlaps that involve at least one trigger, and the callbacks they cause: enter once,
// stay on every later physics step, exit once when the overlap ends or either collider goes
// away. Box2D reports contact changes while it is busy (inside a step, or while it destroys a
// fixture); those only record here, and game code is called afterwards from flushExits() and
// dispatchStep(), both of which may be re-entered by a callback that deactivates or destroys
// objects or switches a trigger flag.
class TriggerContacts {
public:
    explicit TriggerContacts(Engine& engine) : engine_(engine) {}

    // Bookkeeping (never calls game code).
    void add(Collider2D& a, Collider2D& b);
    void remove(Collider2D& a, Collider2D& b);
    bool contains(const Collider2D& a, const Collider2D& b) const;
    // Ends every overlap of a collider that is going away.
    void removeAll(Collider2D& c);

    // Game callbacks. While `hold` is set (Box2D is busy) both only record.
    void flushExits();
    void dispatchStep();
    void setHold(bool hold) { hold_ = hold; }

    int count() const { return static_cast<int>(index_.size()); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        ObjectRef objectA, objectB;
        uint64_t key;
        bool live;
        bool enteredA, enteredB;  // the enter callback went (or is going) to that side
    };
    struct Exit {
        Collider2D* self;
        Collider2D* other;
        ObjectRef selfObject, otherObject;
    };

    static uint64_t keyOf(const Collider2D& a, const Collider2D& b);
    void kill(std::size_t index);
    // Calls every enabled behaviour of self's object; stops early when pairIndex dies.
    void deliver(Kind kind, Collider2D& self, Collider2D& other, std::ptrdiff_t pairIndex);
    void compactWhenIdle();

    Engine& engine_;
    std::vector<Pair> pairs_;
    PairIndex index_;  // live pairs only
    std::vector<Exit> exits_;
    std::size_t exitPos_ = 0;
    int depth_ = 0;  // nested flush or dispatch in progress
    int dead_ = 0;
    bool hold_ = false;
};

}  // namespace engine
