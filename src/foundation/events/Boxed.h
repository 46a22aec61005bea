#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class GameObject;
}

// The payload of an event: none, a 32-bit integer, a boolean, a 3D vector, a scene object or an
// array of payloads. Reading it as the wrong kind throws engine::Error
// ("invalid cast: expected int, found bool").
//
// Scene objects are held as checked handles, so a payload kept past the object's life reads as
// a null object instead of a dangling pointer.
class Boxed {
public:
    enum class Kind { None, Int, Bool, Vector, Object, Array };

    Boxed() = default;
    Boxed(std::nullptr_t) {}                 // NOLINT: none
    Boxed(int32_t value) : value_(value) {}  // NOLINT: implicit on purpose, as the senders box
    // Only a real bool: pointers and string literals must not turn into true.
    template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    Boxed(B value) : value_(static_cast<bool>(value)) {}                            // NOLINT
    Boxed(engine::Vec3 value) : value_(value) {}                                    // NOLINT
    Boxed(engine::ObjectRef object) : value_(object) {}                             // NOLINT
    Boxed(const engine::GameObject* object) : value_(engine::ObjectRef(object)) {}  // NOLINT
    Boxed(std::vector<Boxed> items) : value_(std::move(items)) {}                   // NOLINT
    Boxed(float) = delete;
    Boxed(double) = delete;
    Boxed(const char*) = delete;

    static Boxed array(std::vector<Boxed> items) { return Boxed(std::move(items)); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool is(Kind k) const { return kind() == k; }

    int32_t asInt() const;
    bool asBool() const;
    engine::Vec3 asVector() const;
    // The object, or null when it has been destroyed since.
    engine::GameObject* asObject() const;
    engine::ObjectRef asObjectRef() const;
    const std::vector<Boxed>& asArray() const;
    // The item at index of an array payload; throws engine::Error when out of range.
    const Boxed& at(std::size_t index) const;
    // The same, to fill in: a sender that keeps its payload between sends rewrites the items
    // in place instead of building a new array each time.
    Boxed& at(std::size_t index);

    bool operator==(const Boxed& other) const;

    // JSON text: ints as numbers, booleans, none as null, vectors as [x,y,z], scene objects as
    // their name (null once destroyed), arrays as arrays.
    std::string toJson() const;

    static const char* kindName(Kind kind);

private:
    [[noreturn]] void wrongKind(Kind expected) const;

    // Order matches Kind.
    std::variant<std::monostate, int32_t, bool, engine::Vec3, engine::ObjectRef, std::vector<Boxed>>
        value_;
};
