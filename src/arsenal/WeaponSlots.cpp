/*
 * Keeps owned weapons in slots whose positions stay put when others are removed. A removed weapon
 * leaves an empty id and its index goes on the freed_ stack, from which add refills before it
 * grows the list.
 */
#include "arsenal/WeaponSlots.h"

int WeaponSlots::indexOf(const std::string& id) const {
    // Freed slots carry an empty id, so without this test an empty search would match one.
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].id == id) return static_cast<int>(i);
    return -1;
}

bool WeaponSlots::contains(const std::string& id) const {
    return indexOf(id) >= 0;
}

Weapon* WeaponSlots::find(const std::string& id) {
    int i = indexOf(id);
    // Points at the slot's own weapon, not a copy; after a remove, the same slot can hold another
    // weapon.
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].weapon;
}

const Weapon* WeaponSlots::find(const std::string& id) const {
    int i = indexOf(id);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].weapon;
}

void WeaponSlots::add(const std::string& id, Weapon weapon) {
    // A duplicate is dropped and the weapon already held stays unchanged.
    if (id.empty() || contains(id)) return;
    if (!freed_.empty()) {
        // Last freed, first filled: after removing slots 1 and then 3, the next weapon goes into
        // 3.
        Slot& slot = slots_[static_cast<std::size_t>(freed_.back())];
        freed_.pop_back();
        slot.id = id;
        slot.weapon = std::move(weapon);
        return;
    }
    slots_.push_back(Slot{id, std::move(weapon)});
}

Weapon WeaponSlots::remove(const std::string& id) {
    int i = indexOf(id);
    // An unknown id yields a default weapon, so callers who must tell the difference need contains
    // first.
    if (i < 0) return Weapon{};
    Slot& slot = slots_[static_cast<std::size_t>(i)];
    Weapon out = std::move(slot.weapon);
    slot.id.clear();
    slot.weapon = Weapon{};
    freed_.push_back(i);
    return out;
}

int WeaponSlots::size() const {
    // Four slots with one freed count as three weapons.
    return static_cast<int>(slots_.size() - freed_.size());
}

std::vector<std::pair<std::string, const Weapon*>> WeaponSlots::inOrder() const {
    std::vector<std::pair<std::string, const Weapon*>> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_)
        if (!s.id.empty()) out.emplace_back(s.id, &s.weapon);
    return out;
}
