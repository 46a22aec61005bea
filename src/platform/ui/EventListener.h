#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/OwnerGuard.h"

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
// other listeners still run (each call is its own step of the frame). A listener added with an
// owner (the behaviour or screen whose `this` it captures) is skipped and dropped once the owner
// is gone: the UI object may outlive it.
class EventListener {
public:
    using Callback = std::function<void()>;
    using ContextCallback = std::function<void(EventContext&)>;

    explicit EventListener(const char* eventName) : eventName_(eventName) {}
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // Returns an id for Remove.
    int Add(Callback callback, engine::OwnerGuard owner = {});
    int Add(ContextCallback callback, engine::OwnerGuard owner = {});
    // Replaces every listener with this one.
    void Set(Callback callback, engine::OwnerGuard owner = {});
    void Set(ContextCallback callback, engine::OwnerGuard owner = {});
    // A listener removed while a call is under way is not run by that call.
    void Remove(int id);
    // Drops every listener; a call under way still runs the rest of its listeners (the object
    // that owns the list may be disposed by one of them, as a screen closing itself is).
    void Clear() { entries_.clear(); }
    // Listeners whose owner is still there.
    bool isEmpty() const { return size() == 0; }
    std::size_t size() const;
    const char* eventName() const { return eventName_; }

    // Runs the listeners in the order they were added, with context.sender = owner.
    void Call(EventContext& context, GObject* owner);
    void Call(GObject* owner);

private:
    struct Entry {
        int id;
        ContextCallback fn;
        engine::OwnerGuard owner;
        // Shared with the copy a running Call walks, so a listener removed by an earlier one in
        // the same call is skipped there too.
        std::shared_ptr<bool> removed;
    };
    void dropAll();
    const char* eventName_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace ui
