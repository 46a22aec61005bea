#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/events/EventHandler.h"

// A registry of handlers by key. Delivery is synchronous and re-entrant: SendMessage returns
// after every handler has run, in registration order. A send delivers to the handlers that were
// registered when it began; handlers added or removed meanwhile count from the next send on.
// A handler that throws stops the ones after it, and the error goes to the sender. A handler
// whose owner is gone is skipped, and dropped from the registry after the send.
template <class Key, class Payload>
class EventSender {
public:
    using Handler = BasicEventHandler<Payload>;
    // Immutable once stored, so that a send can keep delivering while handlers change the map.
    using HandlerList = std::vector<Handler>;
    using Map = std::map<Key, std::shared_ptr<const HandlerList>, std::less<>>;

    template <class K>
    void AddListener(const K& eventType, Handler eventHandler) {
        auto it = dict.find(eventType);
        auto list = std::make_shared<HandlerList>();
        if (it != dict.end()) *list = liveCopy(*it->second);
        list->push_back(std::move(eventHandler));
        if (it != dict.end())
            it->second = std::move(list);
        else
            dict.emplace(Key(eventType), std::move(list));
    }

    // Removes every occurrence of the handler; the key goes when no handler is left.
    template <class K>
    void RemoveListener(const K& eventType, const Handler& eventHandler) {
        auto it = dict.find(eventType);
        if (it == dict.end()) return;
        auto list = std::make_shared<HandlerList>(liveCopy(*it->second));
        list->erase(std::remove(list->begin(), list->end(), eventHandler), list->end());
        store(it, std::move(list));
    }

    // Whether a handler whose owner is still there listens to the key.
    template <class K>
    bool HasListener(const K& eventType) const {
        auto it = dict.find(eventType);
        return it != dict.end() && std::any_of(it->second->begin(), it->second->end(),
                                               [](const Handler& h) { return h.alive(); });
    }

    template <class K>
    void SendMessage(const K& eventType, const Payload& eventArg) {
        auto it = dict.find(eventType);
        if (it == dict.end()) return;
        std::shared_ptr<const HandlerList> list = it->second;  // keeps this send's list alive
        bool sawGone = false;
        for (const Handler& handler : *list) {
            // Checked before each call: an earlier handler may have freed this one's owner.
            if (!handler.alive()) {
                sawGone = true;
                continue;
            }
            handler(eventArg);
        }
        if (sawGone) dropGone(eventType);
    }

    void Clear() { dict.clear(); }

    Map dict;

private:
    using Iterator = typename Map::iterator;

    static HandlerList liveCopy(const HandlerList& list) {
        HandlerList out;
        out.reserve(list.size());
        for (const Handler& h : list)
            if (h.alive()) out.push_back(h);
        return out;
    }
    void store(Iterator it, std::shared_ptr<HandlerList> list) {
        if (list->empty())
            dict.erase(it);
        else
            it->second = std::move(list);
    }
    template <class K>
    void dropGone(const K& eventType) {
        auto it = dict.find(eventType);  // handlers may have changed the map meanwhile
        if (it == dict.end()) return;
        store(it, std::make_shared<HandlerList>(liveCopy(*it->second)));
    }
};
