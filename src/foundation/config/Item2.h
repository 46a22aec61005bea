/*
 * Holds one record whose members start at zero, false or empty, and offers them by name to
 * whatever visitor is passed in.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One record of the test table "test.json"; nothing in the game reads it.
struct Item2 {
    std::string Desc;
    std::string SuperWeaponid;
    int32_t CD = 0;
    int32_t ID = 0;
    int32_t Harm = 0;
    int32_t Duration = 0;
    std::vector<std::vector<int32_t>> DDD;
    float speed = 0;
    int32_t hp = 0;
    int32_t exp = 0;
    int32_t gold = 0;
    int32_t attribute = 0;
    std::string name;
    bool isnumberValid = false;
    bool issizeValid = false;
    std::vector<int32_t> weaponallpartidarr;
    bool isfasan = false;

    // Visits in declaration order; a new member needs its own line here, or no visitor reaches it.
    // The quoted name is independent of the identifier, so renaming a member alone leaves the
    // visited name unchanged.
    template <class V>
    void visitFields(V& v) {
        v("Desc", Desc);
        v("SuperWeaponid", SuperWeaponid);
        v("CD", CD);
        v("ID", ID);
        v("Harm", Harm);
        v("Duration", Duration);
        v("DDD", DDD);
        v("speed", speed);
        v("hp", hp);
        v("exp", exp);
        v("gold", gold);
        v("attribute", attribute);
        v("name", name);
        v("isnumberValid", isnumberValid);
        v("issizeValid", issizeValid);
        v("weaponallpartidarr", weaponallpartidarr);
        v("isfasan", isfasan);
    }
};
