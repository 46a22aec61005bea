#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace backends {

// Values by key, bounded by a byte budget: trim() drops the least recently used ones past it.
// Trim only between frames, so that nothing a half-drawn frame still uses goes away.
template <class V>
class LruCache {
public:
    explicit LruCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    V* find(const std::string& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    V& insert(const std::string& key, V value, std::size_t bytes) {
        order_.push_front(Node{key, std::move(value), bytes});
        map_[key] = order_.begin();
        bytes_ += bytes;
        return order_.front().value;
    }
    template <class Release>
    void trim(Release&& release) {
        while (bytes_ > budget_ && !order_.empty()) dropLast(release);
    }
    template <class Release>
    void clear(Release&& release) {
        while (!order_.empty()) dropLast(release);
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return map_.size(); }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t bytes) { budget_ = bytes; }

private:
    struct Node {
        std::string key;
        V value;
        std::size_t bytes;
    };
    template <class Release>
    void dropLast(Release& release) {
        Node& n = order_.back();
        release(n.value);
        bytes_ -= n.bytes;
        map_.erase(n.key);
        order_.pop_back();
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Node> order_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Node>::iterator> map_;
};

}  // namespace backends
