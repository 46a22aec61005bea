#pragma once

#include <cstdint>
#include <string>

// One record of "WeaponPeijian.json" (key = ID, an accessory kind).
struct PeijianData {
    int32_t ID = 0;
    std::string PartsName;
    std::string PartsText;
    int32_t num = 0;  // 1 = a weapon holds this kind at most once
    float dps_1 = 0;  // read from the power record only
    float Range = 0;  // read from the range record only
    float size = 0;   // read from the size record only
    float time = 0;
    int32_t Cost = 0;

    template <class V>
    void visitFields(V& v) {
        v("ID", ID);
        v("PartsName", PartsName);
        v("PartsText", PartsText);
        v("num", num);
        v("dps_1", dps_1);
        v("Range", Range);
        v("size", size);
        v("time", time);
        v("Cost", Cost);
    }
};
