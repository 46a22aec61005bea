#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pair key -> position in a list, in one open-addressed table: it allocates only when it grows,
// so the trigger pairs that come and go every physics step cost no allocation once the crowd's
// size has been reached (a node-based map allocates on every insert).
class PairIndex {
public:
    // The value stored for key, or null.
    std::size_t* find(uint64_t key) {
        std::size_t i = locate(key);
        return i == kNone ? nullptr : &slots_[i].value;
    }
    bool contains(uint64_t key) const { return locate(key) != kNone; }

    // Adds a key that is not in the table.
    void insert(uint64_t key, std::size_t value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(key);
        while (slots_[i].used) i = next(i);
        slots_[i] = Slot{key, value, true};
        ++size_;
    }

    void erase(uint64_t key) {
        std::size_t i = locate(key);
        if (i == kNone) return;
        // Backward shift: later members of the run move up so that no search stops early.
        for (std::size_t j = next(i);; j = next(j)) {
            if (!slots_[j].used) break;
            std::size_t h = home(slots_[j].key);
            // j's entry may fill the hole at i unless its home lies cyclically in (i, j].
            bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i].used = false;
        --size_;
    }

    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Slot {
        uint64_t key = 0;
        std::size_t value = 0;
        bool used = false;
    };

    std::size_t home(uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;  // a 64-bit mix, so neighbouring ids spread
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & (slots_.size() - 1);
    }
    std::size_t locate(uint64_t key) const {
        if (slots_.empty()) return kNone;
        for (std::size_t i = home(key);; i = next(i)) {
            if (!slots_[i].used) return kNone;
            if (slots_[i].key == key) return i;
        }
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) insert(s.key, s.value);
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t size_ = 0;
};

}  // namespace engine
