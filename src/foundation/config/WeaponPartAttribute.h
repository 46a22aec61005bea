#pragma once

#include <cstdint>

// A part's attribute: three parts of one attribute choose the super weapon, gold parts also
// raise the weapon's damage.
enum class WeaponPartAttribute : int32_t {
    gold = 0,
    wood = 1,
    water = 2,
    fire = 3,
    soil = 4,
};
