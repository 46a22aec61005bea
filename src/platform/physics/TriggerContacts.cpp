/*
 * Keeps the overlapping collider pairs and turns them into enter, stay and exit callbacks on the
 * behaviours of both objects. Adding and removing pairs runs no callbacks: it only records the
 * change, which dispatchStep or flushExits delivers later. Callbacks may change the pairs while a
 * loop runs over them, so ended pairs stay in place as dead entries until no delivery is running.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace engine {

uint64_t TriggerContacts::keyOf(const Collider2D& a, const Collider2D& b) {
    // The smaller id goes into the high half, so argument order does not matter: ids 7 and 3 give
    // (3 << 32) | 7 both ways.
    uint64_t x = a.id_, y = b.id_;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

void TriggerContacts::add(Collider2D& a, Collider2D& b) {
    uint64_t key = keyOf(a, b);
    if (index_.contains(key)) return;
    index_.insert(key, pairs_.size());
    pairs_.push_back(Pair{&a, &b, ObjectRef(&a.gameObject()), ObjectRef(&b.gameObject()), key, true,
                          false, false});
    ++a.pairCount_;
    ++b.pairCount_;
}

void TriggerContacts::remove(Collider2D& a, Collider2D& b) {
    if (a.pairCount_ == 0 || b.pairCount_ == 0) return;  // the common case: two solid shapes
    if (std::size_t* at = index_.find(keyOf(a, b))) kill(*at);
}

bool TriggerContacts::contains(const Collider2D& a, const Collider2D& b) const {
    return index_.contains(keyOf(a, b));
}

void TriggerContacts::removeAll(Collider2D& c) {
    for (std::size_t i = 0; i < pairs_.size() && c.pairCount_ > 0; ++i) {
        if (pairs_[i].live && (pairs_[i].a == &c || pairs_[i].b == &c)) kill(i);
    }
}

void TriggerContacts::kill(std::size_t i) {
    // The pair must still be live, or the counts would drop twice. Erasing its key at once lets
    // the same two colliders start a new pair while the dead entry remains.
    Pair& p = pairs_[i];
    p.live = false;
    index_.erase(p.key);
    --p.a->pairCount_;
    --p.b->pairCount_;
    ++dead_;
    // Only a side that was told of the overlap hears of its end.
    if (p.enteredA) exits_.push_back(Exit{p.a, p.b, p.objectA, p.objectB});
    if (p.enteredB) exits_.push_back(Exit{p.b, p.a, p.objectB, p.objectA});
}

void TriggerContacts::flushExits() {
    if (hold_) return;
    ++depth_;
    // A callback may end more overlaps; they join the queue and this loop (or a nested one)
    // delivers each exactly once.
    while (exitPos_ < exits_.size()) {
        // Copied, with exitPos_ moved on, before the callback, which may grow exits_ and move its
        // storage, or flush again from the next entry.
        Exit e = exits_[exitPos_++];
        if (!e.selfObject.get() || !e.otherObject.get()) continue;
        deliver(Kind::Exit, *e.self, *e.other, -1);
    }
    --depth_;
    compactWhenIdle();
}

void TriggerContacts::dispatchStep() {
    flushExits();
    ++depth_;
    // Index loop: callbacks may add pairs (appended, entered in this same pass) or end them.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].live) continue;
        Kind kind = pairs_[i].enteredA ? Kind::Stay : Kind::Enter;
        // Set before the callback, so that if it ends the pair, kill queues this side's exit. If
        // that happens on the first enter, the other side hears neither enter nor exit.
        pairs_[i].enteredA = true;
        deliver(kind, *pairs_[i].a, *pairs_[i].b, static_cast<std::ptrdiff_t>(i));
        if (!pairs_[i].live) continue;
        kind = pairs_[i].enteredB ? Kind::Stay : Kind::Enter;
        pairs_[i].enteredB = true;
        deliver(kind, *pairs_[i].b, *pairs_[i].a, static_cast<std::ptrdiff_t>(i));
    }
    --depth_;
    compactWhenIdle();
}

void TriggerContacts::deliver(Kind kind, Collider2D& self, Collider2D& other,
                              std::ptrdiff_t pairIndex) {
    GameObject& object = self.gameObject();
    ObjectRef ref(&object);
    const char* what = kind == Kind::Enter  ? "OnTriggerEnter2D"
                       : kind == Kind::Stay ? "OnTriggerStay2D"
                                            : "OnTriggerExit2D";
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = object.components()[i]->asBehaviour();
        if (!b || !b->enabled()) continue;
        engine_.guarded(what, b, [&] {
            switch (kind) {
                case Kind::Enter:
                    b->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    b->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    b->OnTriggerExit2D(other);
                    break;
            }
        });
        // The callback may have destroyed the object, and with it the component list this loop
        // reads.
        if (!ref.get()) return;
        // An ended pair sends no further enter or stay. Exits pass -1, as their pair is already
        // dead.
        if (pairIndex >= 0 && !pairs_[static_cast<std::size_t>(pairIndex)].live) return;
    }
}

void TriggerContacts::compactWhenIdle() {
    // A running loop holds indices into pairs_, so entries may move only after the outermost one
    // ends.
    if (depth_ > 0 || hold_) return;
    if (exitPos_ == exits_.size()) {
        exits_.clear();
        exitPos_ = 0;
    }
    if (dead_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].live) continue;
        // With live, dead, live, the third entry moves from 2 to 1, and index_ has to follow or
        // remove would kill the wrong entry.
        if (i != out) {
            pairs_[out] = pairs_[i];
            *index_.find(pairs_[out].key) = out;
        }
        ++out;
    }
    pairs_.resize(out);
    dead_ = 0;
}

}  // namespace engine
