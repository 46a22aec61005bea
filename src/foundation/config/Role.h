#pragma once

#include <cstdint>
#include <string>

// One role of "Role.json" (an array in ascending, consecutive Id order).
struct Role {
    int32_t Id = 0;
    std::string Name;
    int32_t Hp = 0;
    int32_t ATK = 0;
    int32_t DEF = 0;
    int32_t CD = 0;
    int32_t Recovery = 0;
    int32_t MSpeed = 0;
    int32_t ShotNum = 0;
    float GoldAdd = 0;
    int32_t Arms = 0;  // the role's weapon id
    std::string Skill;
    int32_t Cost = 0;
    int32_t State = 0;  // 0 locked, 1 owned, 2 chosen for battle; changed at run time

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Hp", Hp);
        v("ATK", ATK);
        v("DEF", DEF);
        v("CD", CD);
        v("Recovery", Recovery);
        v("MSpeed", MSpeed);
        v("ShotNum", ShotNum);
        v("GoldAdd", GoldAdd);
        v("Arms", Arms);
        v("Skill", Skill);
        v("Cost", Cost);
        v("State", State);
    }
};
