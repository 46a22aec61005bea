#pragma once

#include <cstdint>

// The largest values of the data tables whose size the game's work or memory follows: the data
// check refuses more (docs/data.md), and the code that uses them holds to them as well. Numbers
// that only enter sums (damage, health, gold, experience) take any int: their arithmetic is held
// inside the int range instead (platform/base/HeldInt.h).
struct DataBounds {
    // Weapon.json Num: shots per attack cycle; each is an object in flight.
    static constexpr int32_t kMaxShots = 100;
    // Level.json numMin, numMax: the band of live ordinary enemies. Refills that overlap (one
    // starts every second while the field is below the band) can overshoot it a few times.
    static constexpr int32_t kMaxBand = 1000;
    // Level.json BigMonster: the entries of one level's waves, and the copies they spawn, added
    // up. Each entry and each copy is a waiting routine from the moment its wave begins.
    static constexpr int32_t kMaxSpecialSpawns = 1000;
    // WeaponPeijian.json Range and size: the factor per level of the range and size accessories
    // (six levels give 1 + 6 x value). Shots live until they leave their range, and their
    // colliders grow with their size.
    static constexpr float kMaxFactorStep = 10;
    // WeaponPart.json StrengthenValue of movespeedadd: the character's speed, as a fraction of
    // the base speed added per part.
    static constexpr float kMaxSpeedBonus = 10;
};
