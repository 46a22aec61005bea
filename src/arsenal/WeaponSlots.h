#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "arsenal/Weapon.h"

// The owned weapons in slot order, keyed by weapon id. A new weapon takes the slot freed by the
// most recent removal, else a new last slot. A weapon's record stays where it is while it is
// owned (adding another never moves it), so screens may keep a pointer to it.
class WeaponSlots {
public:
    bool contains(const std::string& id) const;
    Weapon* find(const std::string& id);
    const Weapon* find(const std::string& id) const;
    void add(const std::string& id, Weapon weapon);
    // The removed record (the composition hands it to the super weapon).
    Weapon remove(const std::string& id);
    int size() const;
    // Owned weapons in slot order.
    std::vector<std::pair<std::string, const Weapon*>> inOrder() const;

private:
    struct Slot {
        std::string id;  // empty: freed
        Weapon weapon;
    };
    int indexOf(const std::string& id) const;

    std::deque<Slot> slots_;  // a deque: growing never moves the records
    std::vector<int> freed_;  // freed slot indices, the most recent last
};
