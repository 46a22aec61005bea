#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/OwnerGuard.h"

// One callable registered on an event, with an identity so that it can be removed again.
// Handlers made with `of` are equal when they call the same method on the same object (a fresh
// `of(this, &FightView::HpSliderChange)` in OnDestroy removes the one added in Start); a handler
// made from any other callable is equal only to its own copies.
//
// A handler tied to an owner (`of` on a component, a scene object or anything with a lifetime
// token; or a callable given its owner) is skipped and dropped once the owner is gone, so a
// forgotten RemoveListener never calls into freed memory.
template <class Payload>
class BasicEventHandler {
public:
    using Function = std::function<void(const Payload&)>;

    template <class F>
    requires(std::is_invocable_v<F&, const Payload&> &&
             !std::is_same_v<std::decay_t<F>, BasicEventHandler>)
        BasicEventHandler(F fn)  // NOLINT: a lambda converts to a handler
        : call_(std::move(fn)), identity_(std::make_shared<Unique>()) {}
    // A callable that captures its owner: it lives as long as the owner does.
    template <class F>
    requires std::is_invocable_v<F&, const Payload&> BasicEventHandler(F fn,
                                                                       engine::OwnerGuard owner)
        : call_(std::move(fn)), identity_(std::make_shared<Unique>()), owner_(std::move(owner)) {}

    template <class T>
    static BasicEventHandler of(T* object, void (T::*method)(const Payload&)) {
        return BasicEventHandler(
            [object, method](const Payload& arg) { (object->*method)(arg); },
            std::make_shared<Member<T, void (T::*)(const Payload&)>>(object, method),
            engine::OwnerGuard::of(object));
    }
    // A method that ignores the payload (events sent with the name alone).
    template <class T>
    static BasicEventHandler of(T* object, void (T::*method)()) {
        return BasicEventHandler([object, method](const Payload&) { (object->*method)(); },
                                 std::make_shared<Member<T, void (T::*)()>>(object, method),
                                 engine::OwnerGuard::of(object));
    }

    void operator()(const Payload& arg) const { call_(arg); }
    bool operator==(const BasicEventHandler& other) const {
        return identity_ == other.identity_ || identity_->same(*other.identity_);
    }
    // False once the owner is gone: the handler must not be called any more.
    bool alive() const { return owner_.alive(); }

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool same(const Identity& other) const = 0;
    };
    struct Unique : Identity {
        bool same(const Identity& other) const override { return this == &other; }
    };
    template <class T, class Method>
    struct Member : Identity {
        Member(T* o, Method m) : object(o), method(m) {}
        bool same(const Identity& other) const override {
            auto* o = dynamic_cast<const Member*>(&other);
            return o && o->object == object && o->method == method;
        }
        T* object;  // compared, never followed
        Method method;
    };

    BasicEventHandler(Function fn, std::shared_ptr<const Identity> identity,
                      engine::OwnerGuard owner)
        : call_(std::move(fn)), identity_(std::move(identity)), owner_(std::move(owner)) {}

    Function call_;
    std::shared_ptr<const Identity> identity_;
    engine::OwnerGuard owner_;
};
