/*
 * Records how an owner's life can be observed, by object handle or weak token, and asks that
 * source anew on each alive() call.
 */
#include "platform/engine/OwnerGuard.h"

#include <cassert>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

OwnerGuard::OwnerGuard(const Component* owner) {
    // A null owner leaves the guard ownerless, hence alive.
    if (!owner) return;
    assert(owner->gameObject_ && "a component owns callbacks only once it is on an object");
    kind_ = Kind::Object;
    object_ = owner->gameObject_;
}

OwnerGuard::OwnerGuard(const GameObject* owner) {
    if (!owner) return;
    kind_ = Kind::Object;
    object_ = owner;
}

// A token that is empty from the start counts as expired, so its guard is never alive.
OwnerGuard::OwnerGuard(std::weak_ptr<const void> lifetimeToken)
    : kind_(Kind::Token), token_(std::move(lifetimeToken)) {}

bool OwnerGuard::alive() const {
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Object:
            return object_.get() != nullptr;
        case Kind::Token:
            return !token_.expired();
    }
    return false;
}

}  // namespace engine
