#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace engine {

// Tells whether the owner of a stored callback still lives, so that a list of callbacks (the
// event bus, UI events, input signals) skips and drops one whose owner went without removing it.
// An owner is a component or scene object (gone with its object), or anything that hands out a
// lifetime token (UI objects). Without an owner a callback counts as alive for ever: whoever
// added it keeps what it captures alive.
class OwnerGuard {
public:
    OwnerGuard() = default;
    OwnerGuard(std::nullptr_t) {}         // NOLINT: no owner
    OwnerGuard(const Component* owner);   // NOLINT: implicit from the owner on purpose
    OwnerGuard(const GameObject* owner);  // NOLINT
    explicit OwnerGuard(std::weak_ptr<const void> lifetimeToken);

    // The guard an owner of type T gets: by its lifetimeToken() for types that have one (UI
    // objects; a component that ends before its object, such as a closed screen), by its
    // object for other components and scene objects, none for any other type.
    template <class T>
    static OwnerGuard of(const T* owner) {
        if constexpr (requires { owner->lifetimeToken(); })
            return owner ? OwnerGuard(owner->lifetimeToken()) : OwnerGuard();
        else if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>)
            return OwnerGuard(owner);
        else
            return OwnerGuard();
    }

    bool hasOwner() const { return kind_ != Kind::None; }
    // No owner, or the owner is still there (a destroy request still counts as there).
    bool alive() const;

private:
    enum class Kind : unsigned char { None, Object, Token };
    Kind kind_ = Kind::None;
    ObjectRef object_;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
