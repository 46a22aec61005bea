#pragma once

#include <cstdint>

// One record of "LevelUp.json" (key = the player level).
struct LevelUp {
    int32_t playerlevel = 0;
    int32_t fitexp = 0;  // experience needed to go from this level to the next

    template <class V>
    void visitFields(V& v) {
        v("playerlevel", playerlevel);
        v("fitexp", fitexp);
    }
};
