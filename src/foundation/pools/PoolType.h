#pragma once

#include <string_view>

// The pool kinds; each keeps its templates in its own resource folder.
enum class PoolType : int {
    enemy = 0,
    zidan = 1,   // projectiles and weapon effects
    reward = 2,  // pick-ups
};

// Names of the nodes under "PoolManager" that hold the objects of each kind.
struct PoolTypeNodePrarentName {
    static constexpr std::string_view enemy = "EnemyNodeParent";
    static constexpr std::string_view zidan = "ZiDanNodeParent";
    static constexpr std::string_view reward = "RewardNodeParent";

    // Indexed by the pool type in the order enemy, zidan, reward; empty beyond them.
    static constexpr std::string_view forType(PoolType type) {
        switch (type) {
            case PoolType::enemy:
                return enemy;
            case PoolType::zidan:
                return zidan;
            case PoolType::reward:
                return reward;
        }
        return {};
    }
};

struct RewardPoolName {
    static constexpr std::string_view TreasureBox = "TreasureBox";
};
