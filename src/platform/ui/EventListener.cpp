/*
 * Holds callbacks in the order they were added and runs them from a copy, so the list may change
 * or vanish during a call. Each entry shares a removed flag with its copy; Remove and Set raise
 * it, and Call checks it before each callback. Callbacks without a context are wrapped, so one
 * entry type serves both kinds.
 */
#include "platform/ui/EventListener.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GObject.h"

namespace ui {

int EventListener::Add(Callback callback, engine::OwnerGuard owner) {
    return Add(ContextCallback([cb = std::move(callback)](EventContext&) { cb(); }),
               std::move(owner));
}

int EventListener::Add(ContextCallback callback, engine::OwnerGuard owner) {
    int id = nextId_++;
    entries_.push_back({id, std::move(callback), std::move(owner), std::make_shared<bool>(false)});
    return id;
}

void EventListener::dropAll() {
    // The flag must be raised before the entries go, or a running call would still run the
    // replaced listeners from its copy.
    for (Entry& e : entries_) *e.removed = true;
    entries_.clear();
}

void EventListener::Set(Callback callback, engine::OwnerGuard owner) {
    dropAll();
    Add(std::move(callback), std::move(owner));
}

void EventListener::Set(ContextCallback callback, engine::OwnerGuard owner) {
    dropAll();
    Add(std::move(callback), std::move(owner));
}

// Counts without erasing: entries of gone owners stay in the list until the next Call.
std::size_t EventListener::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.owner.alive(); }));
}

void EventListener::Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id == id) {
            *it->removed = true;
            entries_.erase(it);
            return;
        }
    }
}

void EventListener::Call(EventContext& context, GObject* owner) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.alive(); });
    if (entries_.empty()) return;
    // Declared before the snapshot, so it closes after the copied callbacks are destroyed; objects
    // released by a listener outlive both.
    DispatchScope scope;
    // Listeners may add or remove listeners, or free the owner and this list with it, while we
    // run them: nothing below reads a member after the first call.
    auto snapshot = entries_;
    const char* eventName = eventName_;
    std::string ownerName = owner ? owner->name : std::string();
    for (auto& entry : snapshot) {
        // An earlier listener removed this one, or freed its owner.
        if (*entry.removed || !entry.owner.alive()) continue;
        // Set again for each listener, since the one before had the context by reference and could
        // change it. Stopping propagation does not end this loop.
        context.sender = owner;
        try {
            entry.fn(context);
        } catch (const std::exception& e) {
            engine::LogError(std::string("UI ") + eventName + " of '" + ownerName +
                             "': " + e.what());
        } catch (...) {
            engine::LogError(std::string("UI ") + eventName + " of '" + ownerName +
                             "': unknown failure");
        }
    }
}

void EventListener::Call(GObject* owner) {
    EventContext context;
    Call(context, owner);
}

}  // namespace ui
