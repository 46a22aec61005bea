#pragma once

#include <cstdint>

// Which of the character's stats fitting a part raises; attackadd raises none of them.
enum class WeaponPartStrengthenType : int32_t {
    attackadd = 0,
    hpadd = 1,
    defendadd = 2,
    movespeedadd = 3,
    recoveryhpadd = 4,
};
