#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

#include "foundation/events/Boxed.h"

// The payload of an event that carries nothing ("SelectLevelToFight").
struct NoPayload {
    bool operator==(const NoPayload&) const = default;
};

// An event of the bus: its name and the one payload type its senders pass and its listeners
// take. Declared once (EventNamePath); sending or listening with another type does not compile.
template <class Payload>
struct EventName {
    using PayloadType = Payload;

    constexpr explicit EventName(std::string_view eventName) : name(eventName) {}

    std::string_view name;
};

namespace eventpayload {

template <class T>
inline constexpr bool kOptional = false;
template <class T>
inline constexpr bool kOptional<std::optional<T>> = true;

}  // namespace eventpayload

// Events that may be sent with the name alone: those without a payload, and those whose payload
// may be none ("LevelUpViewCloseUpdate").
template <class Payload>
concept SentByNameAlone = std::same_as<Payload, NoPayload> || eventpayload::kOptional<Payload>;

// What a sender may pass for a payload: the payload type itself, or the value of a payload that
// may be none. Nothing that merely converts (a bool for an int, a size for an int).
template <class Given, class Payload>
concept PayloadOf = std::same_as<Given, Payload> ||(eventpayload::kOptional<Payload>&& requires {
    typename Payload::value_type;
    requires std::same_as<Given, typename Payload::value_type>;
});

// The payload as the event trace shows it: ints, booleans and scene objects as themselves, none
// as none, a record as the array its `boxed()` makes.
template <class Payload>
Boxed boxedPayload(const Payload& payload) {
    if constexpr (std::same_as<Payload, NoPayload>)
        return Boxed();
    else if constexpr (eventpayload::kOptional<Payload>)
        return payload ? boxedPayload(*payload) : Boxed();
    else if constexpr (requires { payload.boxed(); })
        return payload.boxed();
    else
        return Boxed(payload);
}
