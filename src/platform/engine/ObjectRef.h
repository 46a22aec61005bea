#pragma once

#include <cstdint>

namespace engine {

class GameObject;

// A checked handle to a scene object: it reads as null once the object is destroyed, however
// long it is kept (across frames, in routines, in delayed calls).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit from a pointer on purpose
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const {
        return index_ == o.index_ && generation_ == o.generation_;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live object
};

// A checked handle to a component: null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT
    T* get() const { return object_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectRef object_;
    T* ptr_ = nullptr;
};

}  // namespace engine
