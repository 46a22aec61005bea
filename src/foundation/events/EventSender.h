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
// A handler that throws stops the ones after it, and the error goes to the sender.
template <class Key, class Payload>
class EventSender {
public:
    using Handler = BasicEventHandler<Payload>;
    // Immutable once stored, so that a send can keep delivering while handlers change the map.
    using HandlerList = std::vector<Handler>;

    template <class K>
    void AddListener(const K& eventType, Handler eventHandler) {
        auto it = dict.find(eventType);
        auto list = std::make_shared<HandlerList>();
        if (it != dict.end()) *list = *it->second;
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
        auto list = std::make_shared<HandlerList>(*it->second);
        list->erase(std::remove(list->begin(), list->end(), eventHandler), list->end());
        if (list->empty())
            dict.erase(it);
        else
            it->second = std::move(list);
    }

    template <class K>
    bool HasListener(const K& eventType) const {
        return dict.find(eventType) != dict.end();
    }

    template <class K>
    void SendMessage(const K& eventType, const Payload& eventArg) const {
        auto it = dict.find(eventType);
        if (it == dict.end()) return;
        std::shared_ptr<const HandlerList> list = it->second;  // keeps this send's list alive
        for (const Handler& handler : *list) handler(eventArg);
    }

    void Clear() { dict.clear(); }

    std::map<Key, std::shared_ptr<const HandlerList>, std::less<>> dict;
};
