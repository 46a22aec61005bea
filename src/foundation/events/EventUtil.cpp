/*
 * Holds the bus's shared registry and trace hook, and formats one send as JSON.
 */
#include "foundation/events/EventUtil.h"

#include "platform/json/Json.h"

EventSender<std::string, PayloadRef> EventUtil::sender;
EventUtil::Trace EventUtil::trace_;

void EventUtil::Clear() {
    // Drops handlers only; the trace hook stays set.
    sender.Clear();
}

void EventUtil::setTrace(Trace trace) {
    trace_ = std::move(trace);
}

std::string EventUtil::traceLine(std::string_view eventType, const Boxed& eventArg) {
    return "{\"event\":" + json::write(json::Value(std::string(eventType))) +
           ",\"payload\":" + eventArg.toJson() + "}";
}
