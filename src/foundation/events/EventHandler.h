#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// One callable registered on an event, with an identity so that it can be removed again.
// Handlers made with `of` are equal when they call the same method on the same object (a fresh
// `of(this, &FightView::HpSliderChange)` in OnDestroy removes the one added in Start); a handler
// made from any other callable is equal only to its own copies.
template <class Payload>
class BasicEventHandler {
public:
    using Function = std::function<void(const Payload&)>;

    template <class F>
    requires(std::is_invocable_v<F&, const Payload&> &&
             !std::is_same_v<std::decay_t<F>, BasicEventHandler>)
        BasicEventHandler(F fn)  // NOLINT: a lambda converts to a handler
        : call_(std::move(fn)), identity_(std::make_shared<Unique>()) {}

    template <class T>
    static BasicEventHandler of(T* object, void (T::*method)(const Payload&)) {
        return BasicEventHandler(
            [object, method](const Payload& arg) { (object->*method)(arg); },
            std::make_shared<Member<T, void (T::*)(const Payload&)>>(object, method));
    }
    // A method that ignores the payload (events sent with the name alone).
    template <class T>
    static BasicEventHandler of(T* object, void (T::*method)()) {
        return BasicEventHandler([object, method](const Payload&) { (object->*method)(); },
                                 std::make_shared<Member<T, void (T::*)()>>(object, method));
    }

    void operator()(const Payload& arg) const { call_(arg); }
    bool operator==(const BasicEventHandler& other) const {
        return identity_ == other.identity_ || identity_->same(*other.identity_);
    }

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
        T* object;
        Method method;
    };

    BasicEventHandler(Function fn, std::shared_ptr<const Identity> identity)
        : call_(std::move(fn)), identity_(std::move(identity)) {}

    Function call_;
    std::shared_ptr<const Identity> identity_;
};
