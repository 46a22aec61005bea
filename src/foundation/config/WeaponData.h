#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One record of "Weapon.json" (key = Id).
struct WeaponData {
    int32_t Id = 0;
    std::string Name;
    int32_t Type = 0;  // 0 = base weapon, listed in the gallery; otherwise a super weapon
    int32_t Hurt = 0;
    int32_t Attack = 0;
    int32_t Range = 0;
    int32_t Num = 0;  // shots per attack cycle
    float Strike = 0;
    int32_t Coo = 0;  // cooldown in whole seconds
    std::vector<int32_t>
        Upgrade;  // super weapons: [mixed/fire/soil, all gold, all wood, all water]
    std::vector<int32_t> Position;  // 15 part ids, five per number of parts already fitted
    int32_t Time = 0;
    std::vector<int32_t> Parts;  // accessory kinds that act on this weapon
    std::string Text;

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Type", Type);
        v("Hurt", Hurt);
        v("Attack", Attack);
        v("Range", Range);
        v("Num", Num);
        v("Strike", Strike);
        v("Coo", Coo);
        v("Upgrade", Upgrade);
        v("Position", Position);
        v("Time", Time);
        v("Parts", Parts);
        v("Text", Text);
    }
};
