#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One wave of one level ("Level.json", an array; a level's waves are its records in file order).
struct Level {
    int32_t LevelID = 0;
    std::string Name;
    std::string Text;
    int32_t ChapterID = 0;
    int32_t Time = 0;  // battle second at which the wave begins
    int32_t numMin = 0;
    int32_t numMax = 0;
    float MonsterAdd = 0;                     // strength factor of ordinary enemies
    std::vector<std::vector<float>> Monster;  // [enemy id, probability]; empty keeps the last mix
    std::vector<std::vector<float>> BigMonster;  // [enemy id, count]; entry k starts 20 k s in

    template <class V>
    void visitFields(V& v) {
        v("LevelID", LevelID);
        v("Name", Name);
        v("Text", Text);
        v("ChapterID", ChapterID);
        v("Time", Time);
        v("numMin", numMin);
        v("numMax", numMax);
        v("MonsterAdd", MonsterAdd);
        v("Monster", Monster);
        v("BigMonster", BigMonster);
    }
};
