/*
 * Holds the fixed table of weapon behaviour and answers lookups in it by weapon id or by
 * projectile pool name. The rows are compile-time constants that live for the whole run, so the
 * pointers and spans handed out stay valid. Lookups scan the rows from the top, and row order also
 * sets the order of the base weapons.
 */
#include "foundation/config/WeaponTraits.h"

#include <array>

namespace {

using F = WeaponFiring;
using H = WeaponHit;

// Every weapon of "Weapon.json"; a member left out keeps its default (a super weapon whose volley
// only damages).
constexpr std::array<WeaponTraits, 20> kWeapons{{
    {.id = "300", .base = true, .firing = F::burst},
    {.id = "301", .firing = F::burst},
    {.id = "302", .firing = F::endlessBurst},
    {.id = "303", .firing = F::burst},
    {.id = "304"},
    {.id = "305", .base = true, .firing = F::burst},
    {.id = "306", .ring = true},
    {.id = "307", .firing = F::burst, .subObject = "307_dg"},
    {.id = "308"},
    {.id = "309"},
    {.id = "310", .base = true, .firing = F::burst, .standingEffect = "310_zhuque"},
    {.id = "311", .firing = F::burst},
    {.id = "312", .standingEffect = "312_zhuque"},
    {.id = "313", .standingEffect = "313_zhuque"},
    {.id = "314",
     .standingEffect = "314_zhuque",
     .subObject = "314_freeze",
     .subObjectHit = H::freeze},
    {.id = "315", .base = true, .firing = F::burst},
    {.id = "316", .firing = F::burst},
    {.id = "317", .firing = F::burst, .hit = H::gold},
    {.id = "318", .subObject = "318_du", .drainsHp = true},
    {.id = "319"},
}};

}  // namespace

const WeaponTraits* WeaponTraits::find(std::string_view id) {
    for (const WeaponTraits& w : kWeapons)
        if (w.id == id) return &w;
    return nullptr;
}

std::span<const WeaponTraits> WeaponTraits::all() {
    return kWeapons;
}

const std::vector<std::string>& WeaponTraits::baseWeapons() {
    // Built once, on the first call, and shared by later ones; with the rows above it holds 300,
    // 305, 310 and 315.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> base;
        for (const WeaponTraits& w : kWeapons)
            if (w.base) base.emplace_back(w.id);
        return base;
    }();
    return ids;
}

WeaponHit WeaponTraits::hitOf(std::string_view pool) {
    for (const WeaponTraits& w : kWeapons) {
        if (w.id == pool) return w.hit;
        // Pool "314_freeze" matches here and freezes, while pool "314" matches by id and only
        // damages. The empty test keeps rows without a sub-object from matching an empty name.
        if (!w.subObject.empty() && w.subObject == pool) return w.subObjectHit;
    }
    // Names in neither column, standing effects such as "310_zhuque" among them, count as plain
    // damage.
    return WeaponHit::damage;
}
