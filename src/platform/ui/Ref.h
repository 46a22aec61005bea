#pragma once

#include <memory>

namespace ui {

// A checked handle to a UI object: reads as null as soon as the object is disposed, so tweens,
// transitions, delayed work and screens can keep one across frames without dangling.
// T is GObject or one of its subclasses (anything with lifetimeToken()).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT: implicit from a pointer on purpose
        : object_(object) {
        if (object) token_ = object->lifetimeToken();
    }
    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace ui
