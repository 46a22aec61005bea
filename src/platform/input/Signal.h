#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/OwnerGuard.h"

namespace input {

// A list of listeners. A listener added with an owner (a component, scene object or UI object)
// is dropped once the owner is gone, so a control never calls into a behaviour that is gone.
// Listeners may add or remove listeners while they are called.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener, engine::OwnerGuard owner = {}) {
        int id = nextId_++;
        entries_.push_back(Entry{id, std::move(listener), std::move(owner)});
        return id;
    }
    void remove(int id) {
        for (Entry& e : entries_)
            if (e.id == id) e.id = 0;
        compact();
    }
    bool empty() const {
        for (const Entry& e : entries_)
            if (e.id != 0 && e.owner.alive()) return false;
        return true;
    }

    // Calls each live listener through call(listener), e.g. to guard it against failures.
    template <class Call>
    void each(Call&& call) {
        ++depth_;
        std::size_t n = entries_.size();  // listeners added meanwhile wait for the next call
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].id == 0) continue;
            if (!entries_[i].owner.alive()) {
                entries_[i].id = 0;
                continue;
            }
            Listener fn = entries_[i].fn;  // the entry may move while it runs
            call(fn);
        }
        --depth_;
        compact();
    }

private:
    struct Entry {
        int id;  // 0: removed
        Listener fn;
        engine::OwnerGuard owner;
    };
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace input
