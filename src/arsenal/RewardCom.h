#pragma once

#include <string>

// What one offer of the level-up screen gives.
enum class rewardtype {
    peijian = 0,  // an accessory
    part = 1,
};

struct RewardCom {
    rewardtype type = rewardtype::peijian;
    std::string typeid_;  // the accessory number or the part id, in decimal
};
