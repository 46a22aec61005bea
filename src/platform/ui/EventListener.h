#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ui {

class GObject;

// What a listener learns about the event it receives.
struct EventContext {
    GObject* sender = nullptr;     // the object whose listener runs
    GObject* initiator = nullptr;  // the object the touch landed on (deepest under the finger)
    GObject* item = nullptr;       // onClickItem: the clicked list item
    engine::Vec2 position;         // touch position in root (design) coordinates
    int pointerId = 0;

    // Bubbling events (touch begin/end, click) stop at the current object.
    void StopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// A list of callbacks for one event of one object. A listener that throws is logged and the
// other listeners still run (each call is its own step of the frame).
class EventListener {
public:
    using Callback = std::function<void()>;
    using ContextCallback = std::function<void(EventContext&)>;

    explicit EventListener(const char* eventName) : eventName_(eventName) {}
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // Returns an id for Remove.
    int Add(Callback callback);
    int Add(ContextCallback callback);
    // Replaces every listener with this one.
    void Set(Callback callback);
    void Set(ContextCallback callback);
    void Remove(int id);
    void Clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const char* eventName() const { return eventName_; }

    // Runs the listeners in the order they were added, with context.sender = owner.
    void Call(EventContext& context, GObject* owner);
    void Call(GObject* owner);

private:
    struct Entry {
        int id;
        ContextCallback fn;
    };
    const char* eventName_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace ui
