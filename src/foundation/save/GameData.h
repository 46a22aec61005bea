#pragma once

#include <memory>

#include "foundation/save/RoleCache.h"

// The player profile: gold and the role cache. Created on first use, alive for the whole run.
class GameData {
public:
    static GameData& GetInstance();

    // Loads the gold; start-up calls it once.
    void InitGameData();

    int Gold() const { return _gold; }
    // Stores the gold and writes it to disk at once.
    void Gold(int value);

    RoleCache roleCache;

private:
    int _gold = 0;
};
