#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/OwnerGuard.h"

template <class Payload>
class BasicEventHandler;

namespace eventhandler {

// What makes two handlers the same handler (see BasicEventHandler).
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

template <class T>
inline constexpr bool kHandler = false;
template <class P>
inline constexpr bool kHandler<BasicEventHandler<P>> = true;

// The parameter a callable declares, when it declares exactly one (a lambda with a written
// parameter type, a function pointer); none for a generic lambda or an overloaded callable.
template <class Method>
struct MethodParameter {};
template <class R, class C, class A>
struct MethodParameter<R (C::*)(A)> {
    using type = A;
};
template <class R, class C, class A>
struct MethodParameter<R (C::*)(A) const> {
    using type = A;
};
template <class R, class C, class A>
struct MethodParameter<R (C::*)(A) noexcept> {
    using type = A;
};
template <class R, class C, class A>
struct MethodParameter<R (C::*)(A) const noexcept> {
    using type = A;
};
template <class F>
struct DeclaredParameter {};
template <class F>
requires requires {
    &F::operator();
}
struct DeclaredParameter<F> : MethodParameter<decltype(&F::operator())> {};
template <class R, class A>
struct DeclaredParameter<R (*)(A)> {
    using type = A;
};

// A callable that may stand for a handler of Payload: callable with it, and when it names the
// type of its parameter, naming Payload itself (a lambda taking bool is no handler of an int
// event, though a bool converts).
template <class F, class Payload>
concept CallableWith =
    std::is_invocable_v<F&, const Payload&> && !kHandler<F> && (!requires {
        typename DeclaredParameter<F>::type;
    } || std::same_as<std::remove_cvref_t<typename DeclaredParameter<F>::type>, Payload>);

}  // namespace eventhandler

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
    requires eventhandler::CallableWith<std::decay_t<F>, Payload> BasicEventHandler(
        F fn)  // NOLINT: a lambda converts to a handler
        : call_(std::move(fn)), identity_(std::make_shared<eventhandler::Unique>()) {}
    // A callable that captures its owner: it lives as long as the owner does.
    template <class F>
    requires eventhandler::CallableWith<std::decay_t<F>, Payload> BasicEventHandler(
        F fn, engine::OwnerGuard owner)
        : call_(std::move(fn)),
          identity_(std::make_shared<eventhandler::Unique>()),
          owner_(std::move(owner)) {}

    // A method taking the payload, by value or by const reference.
    template <class T, class Arg>
    requires std::same_as<std::remove_cvref_t<Arg>, Payload>
    static BasicEventHandler of(T* object, void (T::*method)(Arg)) {
        return BasicEventHandler(
            Function([object, method](const Payload& arg) { (object->*method)(arg); }),
            std::make_shared<eventhandler::Member<T, void (T::*)(Arg)>>(object, method),
            engine::OwnerGuard::of(object));
    }
    // A method that ignores the payload.
    template <class T>
    static BasicEventHandler of(T* object, void (T::*method)()) {
        return BasicEventHandler(
            Function([object, method](const Payload&) { (object->*method)(); }),
            std::make_shared<eventhandler::Member<T, void (T::*)()>>(object, method),
            engine::OwnerGuard::of(object));
    }

    // This handler (equal to it, tied to the same owner) taking another payload type, which
    // `convert` turns into this one's.
    template <class Other, class Convert>
    BasicEventHandler<Other> adapted(Convert convert) const {
        return BasicEventHandler<Other>(
            typename BasicEventHandler<Other>::Function(
                [call = call_, convert](const Other& arg) { call(convert(arg)); }),
            identity_, owner_);
    }

    void operator()(const Payload& arg) const { call_(arg); }
    bool operator==(const BasicEventHandler& other) const {
        return identity_ == other.identity_ || identity_->same(*other.identity_);
    }
    // False once the owner is gone: the handler must not be called any more.
    bool alive() const { return owner_.alive(); }

private:
    template <class>
    friend class BasicEventHandler;

    BasicEventHandler(Function fn, std::shared_ptr<const eventhandler::Identity> identity,
                      engine::OwnerGuard owner)
        : call_(std::move(fn)), identity_(std::move(identity)), owner_(std::move(owner)) {}

    Function call_;
    std::shared_ptr<const eventhandler::Identity> identity_;
    engine::OwnerGuard owner_;
};

// A method that ignores the payload, ready to hear an event of any payload type.
template <class T>
struct PayloadIgnored {
    T* object;
    void (T::*method)();

    template <class Payload>
    operator BasicEventHandler<Payload>() const {  // NOLINT: turns into the event's handler
        return BasicEventHandler<Payload>::of(object, method);
    }
};

// The handlers of the game's listeners, typed by the method they call:
//
//   EventUtil::AddListener(EventNamePath::PlayerHpChange,
//                          EventHandler::of(this, &FightView::HpSliderChange));
//
// where HpSliderChange takes the event's payload (int32_t), by value or by const reference, or
// nothing at all.
struct EventHandler {
    template <class T, class Arg>
    static BasicEventHandler<std::remove_cvref_t<Arg>> of(T* object, void (T::*method)(Arg)) {
        return BasicEventHandler<std::remove_cvref_t<Arg>>::of(object, method);
    }
    template <class T>
    static PayloadIgnored<T> of(T* object, void (T::*method)()) {
        return {object, method};
    }
};
