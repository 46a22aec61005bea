#pragma once

#include <vector>

#include "foundation/events/Boxed.h"
#include "foundation/events/EventName.h"
#include "foundation/events/EventUtil.h"

namespace testsupport {

// Every payload one event carried while the recorder lived, as the event trace shows it.
template <class Payload>
class EventRecorder {
public:
    explicit EventRecorder(const EventName<Payload>& event) : event_(event) {
        EventUtil::AddListener(event_, handler_);
    }
    ~EventRecorder() { EventUtil::RemoveListener(event_, handler_); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<Boxed> payloads;
    std::vector<int> seq;  // when each came, counted over every recorder

private:
    static inline int counter_ = 0;
    const EventName<Payload>& event_;
    BasicEventHandler<Payload> handler_{[this](const Payload& payload) {
        payloads.push_back(boxedPayload(payload));
        seq.push_back(++counter_);
    }};
};

}  // namespace testsupport
