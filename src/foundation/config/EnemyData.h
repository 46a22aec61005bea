#pragma once

#include <cstdint>
#include <string>

// One record of "Enemy.json" (key = Id; the key also names the enemy's pool and template).
struct EnemyData {
    int32_t Id = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Num = 0;
    int32_t atk = 0;
    int32_t Hp = 0;
    int32_t speed = 0;
    std::string Prop;  // experience code: "002" 1, "003" 10, "004" 50

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Type", Type);
        v("Num", Num);
        v("atk", atk);
        v("Hp", Hp);
        v("speed", speed);
        v("Prop", Prop);
    }
};
