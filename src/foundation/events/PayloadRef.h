#pragma once

#include <cassert>
#include <typeinfo>

// A payload on its way through the bus, by reference and without its type: the bus keeps one
// registry for events of every payload type, and each event's typed listeners read it back as
// the type their event declares. Lives only as long as the send that made it.
class PayloadRef {
public:
    template <class Payload>
    explicit PayloadRef(const Payload& payload) : value_(&payload), type_(&typeid(Payload)) {}

    template <class Payload>
    const Payload& as() const {
        assert(*type_ == typeid(Payload) && "two events declared with one name and two payloads");
        return *static_cast<const Payload*>(value_);
    }

private:
    const void* value_;
    const std::type_info* type_;
};
