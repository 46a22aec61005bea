#pragma once

#include <string>
#include <utility>
#include <vector>

#include "battle/AreaEnemy.h"
#include "battle/EnemyCreatArea.h"
#include "foundation/config/Level.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine
class GameController;

// The waves of the battle and the spawning that keeps each wave's band of ordinary enemies on
// the field: the battle clock asks once a second for a refill below the band or a top-up
// inside it, which comes in batches at points of an ellipse round the view, in the quarter
// holding the fewest enemy objects; elites and the boss come on their wave's fixed delays.
// It is part of the battle controller: its waits are the controller's routines (they pause
// with game time and end with the controller), and it reads the controller's clock, live
// count, generator, view extents and player.
class WaveSpawner {
public:
    explicit WaveSpawner(GameController& game) : game_(game) {}
    WaveSpawner(const WaveSpawner&) = delete;
    WaveSpawner& operator=(const WaveSpawner&) = delete;

    // The waves of the controller's level in file order, fresh area counters, and the first
    // wave begun.
    void begin();
    // Begins the next wave once the battle clock has reached its Time; at most one per tick.
    void beginNextWaveWhenDue();

    void LevelRuleUpdate();
    void CreateRule();
    void CreateEnemyControl(int number, EnemyCreatArea area);
    engine::Vec2 GetPositionByArea(EnemyCreatArea createarea);
    engine::GameObject* GetInitEnemeyPrefab(EnemyCreatArea createarea,
                                            const std::string& enemyname);
    EnemyCreatArea GetAreaByNowEnemyDistribution(int order);
    int GetAreaByPosition(engine::Vec2 enemypos) const;
    // One enemy of that kind from its pool at pos, initialised as every spawn is (target the
    // player, the wave's strength factor). GetInitEnemeyPrefab and the `spawn` command use it.
    engine::GameObject* spawnEnemyAt(const std::string& enemyname, engine::Vec2 pos);

    int wavenumber = 0;  // index of the current wave in leveldatalist
    std::vector<Level> leveldatalist;
    std::vector<int> waveruletimelist;
    Level nowleveldata;
    std::vector<std::pair<float, float>> enemycreatedic;  // enemy id -> probability, in order
    int minenemynumber = 0;
    int maxenemynumber = 0;
    float nowenemystrengthenadd = 1;  // handed to every spawned enemy
    std::vector<AreaEnemy> AreaEnemyList;
    float addenemyaround = 1.8f;        // the spawn ellipse's size, in half-views
    engine::ObjectRef EnemyAreaParent;  // "PoolManager/EnemyNodeParent", once an enemy pool exists

private:
    engine::Routine refillRoutine(int batches, int batchsize);
    engine::Routine batchRoutine(int number, EnemyCreatArea area);
    engine::Routine specialSpawnRoutine(int k, std::string enemyid, float count);
    engine::Routine copyRoutine(int j, std::string enemyid);
    // The pool manager's enemy node, asked again once a scene load took the one we had.
    void refreshEnemyAreaParent();

    GameController& game_;
};
