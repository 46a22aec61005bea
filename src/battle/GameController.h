#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/AreaEnemy.h"
#include "battle/EnemyCreatArea.h"
#include "foundation/config/Level.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The battle controller: sits on the fight scene's camera, starts the battle, runs the
// one-second battle clock, holds experience, level and the battle's totals, opens the level-up
// offers and drives the waves and enemy spawning. One per battle, reached through Instance.
class GameController : public engine::Behaviour {
public:
    static GameController* Instance() { return engine::LiveInstance<GameController>::get(); }
    static constexpr const char* kBattleMusic = "bgm1";

    ~GameController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Properties: the setters of Exp, TotalDestroyEnemy and TotalGetGold announce the new value.
    int Nowenemynum() const { return _nowenemynum; }
    void Nowenemynum(int value) { _nowenemynum = value; }
    float Scenewidth() const { return scenewidth; }
    float Sceneheight() const { return sceneheight; }
    int Exp() const { return _exp; }
    void Exp(int value);  // sends "PlayerExpUIUpdate", then LevelUp()
    int Lv() const { return _lv; }
    void Lv(int value) { _lv = value; }
    int TotalDestroyEnemy() const { return _TotalDestroyEnemy; }
    void TotalDestroyEnemy(int value);  // sends "DefeteNumUpate"
    int TotalCreateEnemy() const { return _TotalCreateEnemy; }
    void TotalCreateEnemy(int value) { _TotalCreateEnemy = value; }
    int TotalGetGold() const { return _TotalGetGold; }
    void TotalGetGold(int value);  // sends "GetGoldUpdate"

    // True once the battle's last blow has fallen (the hero's death, the boss's): during the
    // moment before the settlement the world still moves, but nothing more counts, so the HUD,
    // the totals and the settlement read the same.
    bool battleEnded() const;

    void LevelUp();
    void LevelUpViewClose(const std::optional<bool>& data);
    bool JudgeLevelUpAllWeaponStrengthen() const;
    void GameTimer();

    // Waves and spawning.
    void LevelRuleUpdate();
    void CreateRule();
    void CreateEnemyControl(int number, EnemyCreatArea area);
    engine::Vec2 GetPositionByArea(EnemyCreatArea createarea);
    engine::GameObject* GetInitEnemeyPrefab(EnemyCreatArea createarea,
                                            const std::string& enemyname);
    EnemyCreatArea GetAreaByNowEnemyDistribution(int order);
    // One enemy of that kind from its pool at pos, initialised as every spawn is (target the
    // player, the wave's strength factor). GetInitEnemeyPrefab and the `spawn` command use it.
    engine::GameObject* spawnEnemyAt(const std::string& enemyname, engine::Vec2 pos);
    int GetAreaByPosition(engine::Vec2 enemypos) const;

    engine::ObjectRef Player;
    engine::ObjectRef BgObj;
    engine::Camera* GameCamera = nullptr;  // on the controller's own object
    engine::ObjectRef hpwarning;
    engine::ObjectRef EnemyAreaParent;  // "PoolManager/EnemyNodeParent", once an enemy pool exists

    int nowlevel = 101;
    int timervalue = 0;
    int levelupneedexpnow = 0;
    int wavenumber = 0;
    std::vector<Level> leveldatalist;
    std::vector<int> waveruletimelist;
    Level nowleveldata;
    std::vector<std::pair<float, float>> enemycreatedic;  // enemy id -> probability, in order
    int minenemynumber = 0;
    int maxenemynumber = 0;
    float scenewidth = 0;
    float sceneheight = 0;
    engine::Rng randomintobject{0};
    std::vector<AreaEnemy> AreaEnemyList;
    bool canlevelupopenview = true;
    float nowenemystrengthenadd = 1;
    bool autopickgold = false;
    float addenemyaround = 1.8f;
    float enemyexpandbycamera = 2.8f;
    bool limittreasurebox = false;

private:
    engine::Routine refillRoutine(int batches, int batchsize);
    engine::Routine batchRoutine(int number, EnemyCreatArea area);
    engine::Routine specialSpawnRoutine(int k, std::string enemyid, float count);
    engine::Routine copyRoutine(int j, std::string enemyid);
    // Lv += 1, Exp -= the requirement, the next requirement looked up (kept when the table ends).
    void applyLevel();
    void applyPendingLevel(bool openScreen);
    // The pool manager's enemy node, asked again once a scene load took the one we had.
    void refreshEnemyAreaParent();

    bool closing_ = false;  // inside LevelUpViewClose: a nested close is queued
    bool closeQueued_ = false;
    bool queuedFlag_ = false;

    int _nowenemynum = 0;
    int _exp = 0;
    int _lv = 1;
    int _TotalDestroyEnemy = 0;
    int _TotalGetGold = 0;
    int _TotalCreateEnemy = 0;
};
