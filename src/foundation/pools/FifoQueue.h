#pragma once

#include <cstddef>
#include <vector>

// A first-in first-out queue in one block of memory that is kept: once it has held its most
// items, taking and giving back allocate nothing (a std::deque allocates and frees a chunk
// every few dozen items as it moves along). Iterators run from the oldest item to the newest
// and are invalidated by any change.
template <class T>
class FifoQueue {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }
    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }

    void push_back(const T& item) {
        // Room freed at the front is reused before the block grows.
        if (head_ > 0 && items_.size() == items_.capacity()) compact();
        items_.push_back(item);
    }
    void pop_front() {
        if (++head_ == items_.size()) clear();
    }
    void clear() {
        items_.clear();
        head_ = 0;
    }
    // Removes [first, last), as for the erase-remove idiom.
    iterator erase(const_iterator first, const_iterator last) {
        iterator next = items_.erase(first, last);
        if (empty()) {
            clear();
            return items_.end();
        }
        return next;
    }

    iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return items_.end(); }

private:
    void compact() {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<T> items_;
    std::size_t head_ = 0;
};
