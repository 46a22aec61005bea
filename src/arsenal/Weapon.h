#pragma once

#include <cstdint>
#include <vector>

#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponPartAttribute.h"

// One owned weapon with its accessories and parts. Complete = six accessories and three parts.
class Weapon {
public:
    struct WeaponPart {
        WeaponPartAttribute attribute = WeaponPartAttribute::gold;
        int32_t partid = 0;
    };
    // Schedule values template; the game never fills it (the attack schedule keeps its own).
    struct Skill {
        float cd = 0;
        float nowcd = 0;
        int32_t skillshootnum = 0;
        float sizeadd = 0;
    };

    std::vector<WeaponPart> weaponParts;  // in order of fitting, at most 3
    std::vector<Peijian> peijianlist;     // in order of fitting, repeats allowed
    int32_t maxpeijiannum = 6;
    bool ispeijianfull = false;
    bool isblessingfull = false;
    bool issuperweapon = false;
    Skill skilldata;
};
