#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a weapon's attack leaves: every shot at once, one after another, or one after another
// with no end (the burst timer repeats until the next attack starts a new one).
enum class WeaponFiring { volley, burst, endlessBurst };

// What a hit of a weapon object does to an enemy: damage with the weapon's status effects,
// turn it into gold instead (no damage), or freeze it while it takes the damage.
enum class WeaponHit { damage, gold, freeze };

// What the code does differently for each weapon, one row per weapon id of "Weapon.json".
// The numbers designers tune (damage, shots, cooldown, range, accessories) are the weapon's
// records; a row holds the rules its behaviour carries out. A new weapon is a row here, its
// records, its behaviour class and its assets (docs/conventions.md).
struct WeaponTraits {
    std::string_view id;
    bool base = false;  // a box gives it and its record's Type is 0; otherwise a super weapon
    WeaponFiring firing = WeaponFiring::volley;
    bool ring = false;  // a volley's shots turned to equal shares of the circle
    // The pool of the object that stands on the player for as long as the weapon is owned.
    std::string_view standingEffect;
    // The pool of the object the weapon's own objects release (a charge's burst, a shell's area).
    std::string_view subObject;
    WeaponHit hit = WeaponHit::damage;           // of the weapon's own objects
    WeaponHit subObjectHit = WeaponHit::damage;  // of its sub-objects
    bool drainsHp = false;  // every hit of its objects and sub-objects heals the player by 1

    // The row of a weapon id; null for any other name.
    static const WeaponTraits* find(std::string_view id);
    static std::span<const WeaponTraits> all();
    // The base weapons' ids in the table's order (the order a box offers them in).
    static const std::vector<std::string>& baseWeapons();
    // The hit rule of an object taken from the projectile pool of that name.
    static WeaponHit hitOf(std::string_view pool);
};
