/*
 * Forwards listeners and sends to one static registry, with an optional trace hook in front of
 * delivery. The SendMessage overloads all end in the one taking a Boxed, so that is the single
 * place where tracing happens.
 */
#include "foundation/events/EventUtil.h"

#include "platform/json/Json.h"

EventSender<std::string, Boxed> EventUtil::sender;
EventUtil::Trace EventUtil::trace_;

void EventUtil::AddListener(std::string_view eventType, EventHandler eventHandler) {
    sender.AddListener(eventType, std::move(eventHandler));
}

void EventUtil::RemoveListener(std::string_view eventType, const EventHandler& eventHandler) {
    sender.RemoveListener(eventType, eventHandler);
}

bool EventUtil::HasListener(std::string_view eventType) {
    return sender.HasListener(eventType);
}

void EventUtil::Clear() {
    sender.Clear();
}

void EventUtil::SendMessage(std::string_view eventType) {
    SendMessage(eventType, Boxed());
}

void EventUtil::SendMessage(std::string_view eventType, const Boxed& eventArg) {
    // Runs before delivery, so an event sent from inside a handler is traced after the one that
    // caused it.
    if (trace_) trace_(eventType, eventArg);
    sender.SendMessage(eventType, eventArg);
}

void EventUtil::SendMessage(std::string_view eventType, std::vector<Boxed> eventArgs) {
    // The explicit Boxed selects the overload above; passing the vector itself would call this one
    // again.
    SendMessage(eventType, Boxed(std::move(eventArgs)));
}

void EventUtil::setTrace(Trace trace) {
    trace_ = std::move(trace);
}

std::string EventUtil::traceLine(std::string_view eventType, const Boxed& eventArg) {
    return "{\"event\":" + json::write(json::Value(std::string(eventType))) +
           ",\"payload\":" + eventArg.toJson() + "}";
}
