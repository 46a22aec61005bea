#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/events/Boxed.h"
#include "foundation/events/EventHandler.h"
#include "foundation/events/EventSender.h"

using EventHandler = BasicEventHandler<Boxed>;

// The game's event bus: one registry for the whole run, keyed by event name (EventNamePath).
// Scene loads do not clear it, so every listener removes its own handlers when destroyed; one tied
// to a component (EventHandler::of) that forgets is skipped and dropped once the component is gone.
//
//   EventUtil::AddListener(EventNamePath::PlayerHpChange, EventHandler::of(this,
//   &FightView::HpSliderChange)); EventUtil::SendMessage(EventNamePath::PlayerHpChange, hp);
class EventUtil {
public:
    static EventSender<std::string, Boxed> sender;

    static void AddListener(std::string_view eventType, EventHandler eventHandler);
    static void RemoveListener(std::string_view eventType, const EventHandler& eventHandler);
    static bool HasListener(std::string_view eventType);
    static void Clear();

    static void SendMessage(std::string_view eventType);  // payload none
    static void SendMessage(std::string_view eventType, const Boxed& eventArg);
    static void SendMessage(std::string_view eventType,
                            std::vector<Boxed> eventArgs);  // the array is the payload

    // When set, sees every send (heard or not) before its handlers run: the script driver's
    // "trace events on". Set it to an empty function to stop.
    using Trace = std::function<void(std::string_view eventType, const Boxed& eventArg)>;
    static void setTrace(Trace trace);
    // One trace line: {"event":"NAME","payload":P}
    static std::string traceLine(std::string_view eventType, const Boxed& eventArg);

private:
    static Trace trace_;
};
