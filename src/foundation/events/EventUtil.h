#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/events/Boxed.h"
#include "foundation/events/EventHandler.h"
#include "foundation/events/EventName.h"
#include "foundation/events/EventSender.h"
#include "foundation/events/PayloadRef.h"

// The game's event bus: one registry for the whole run, keyed by event name. Each event is
// declared once with its payload type (EventNamePath); a send or a listener of another type
// does not compile. Scene loads do not clear the registry, so every listener removes its own
// handlers when destroyed; one tied to a component (EventHandler::of) that forgets is skipped
// and dropped once the component is gone.
//
//   EventUtil::AddListener(EventNamePath::PlayerHpChange,
//                          EventHandler::of(this, &FightView::HpSliderChange));
//   EventUtil::SendMessage(EventNamePath::PlayerHpChange, hp);  // hp an int32_t
class EventUtil {
public:
    // The handlers of every event, each reading the payload as its event's type.
    using BusHandler = BasicEventHandler<PayloadRef>;
    static EventSender<std::string, PayloadRef> sender;

    template <class Payload>
    static void AddListener(const EventName<Payload>& event,
                            std::type_identity_t<BasicEventHandler<Payload>> eventHandler) {
        sender.AddListener(event.name, onBus(eventHandler));
    }
    template <class Payload>
    static void RemoveListener(
        const EventName<Payload>& event,
        const std::type_identity_t<BasicEventHandler<Payload>>& eventHandler) {
        sender.RemoveListener(event.name, onBus(eventHandler));
    }
    template <class Payload>
    static bool HasListener(const EventName<Payload>& event) {
        return sender.HasListener(event.name);
    }
    static void Clear();

    // The name alone: an event without payload, or one whose payload is none this time.
    template <class Payload>
    requires SentByNameAlone<Payload>
    static void SendMessage(const EventName<Payload>& event) { deliver(event.name, Payload{}); }
    template <class Payload, class Given>
    requires PayloadOf<Given, Payload>
    static void SendMessage(const EventName<Payload>& event, const Given& eventArg) {
        if constexpr (std::is_same_v<Given, Payload>)
            deliver(event.name, eventArg);
        else
            deliver(event.name, Payload(eventArg));
    }

    // When set, sees every send (heard or not) before its handlers run: the script driver's
    // "trace events on". Set it to an empty function to stop.
    using Trace = std::function<void(std::string_view eventType, const Boxed& eventArg)>;
    static void setTrace(Trace trace);
    // One trace line: {"event":"NAME","payload":P}
    static std::string traceLine(std::string_view eventType, const Boxed& eventArg);

private:
    template <class Payload>
    static BusHandler onBus(const BasicEventHandler<Payload>& handler) {
        return handler.template adapted<PayloadRef>(
            [](const PayloadRef& arg) -> const Payload& { return arg.as<Payload>(); });
    }
    template <class Payload>
    static void deliver(std::string_view eventType, const Payload& eventArg) {
        if (trace_) trace_(eventType, boxedPayload(eventArg));
        sender.SendMessage(eventType, PayloadRef(eventArg));
    }

    static Trace trace_;
};
