#pragma once

#include "battle/EnemyCreatArea.h"

// One spawn area's scratch count of enemy objects, used while choosing where to spawn.
struct AreaEnemy {
    AreaEnemy(EnemyCreatArea areaid, int areanumber) : areaid(areaid), areanumber(areanumber) {}

    EnemyCreatArea areaid;
    int areanumber;
};
