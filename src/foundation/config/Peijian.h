#pragma once

#include <cstdint>

// Accessory kinds. Weapons store and compare them by these numbers; their table records are
// looked up by the number written in decimal ("1000").
enum class Peijian : int32_t {
    power = 1000,
    number = 1001,
    range = 1002,
    size = 1003,
    cdreduce = 1004,
    bleeding = 1005,
    decelerate = 1006,
    repel = 1007,
};
