#pragma once

#include <string>

// A zidan named in a comment is no name.
struct Bleeding {
    int liuxuedamage = 0;
    int playerhpadd = 0;
    std::string label = "YaoGan";  // nor is one in a string
    std::size_t count = std::string::npos;
    int NowWeaponDic = 0;
};
