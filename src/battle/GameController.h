#pragma once

#include <optional>

#include "battle/EnemyCreatArea.h"
#include "battle/WaveSpawner.h"
#include "foundation/events/Boxed.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The battle controller: sits on the fight scene's camera, starts the battle, runs the
// one-second battle clock, holds experience, level and the battle's totals, and opens the
// level-up offers; its spawner runs the waves. One per battle, reached through Instance.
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

    // The treasure box lock, limittreasurebox: true while a box opens, so that one opens at a
    // time. A box takes it as its opening starts (false: another box holds it); the end of the
    // opening animation gives it back.
    bool limittreasurebox() const { return limittreasurebox_; }
    bool takeTreasureBoxLock();
    void releaseTreasureBoxLock() { limittreasurebox_ = false; }

    // The waves and the spawning, with their state. Declared before the names below that stand
    // for it here.
    WaveSpawner spawner{*this};
    // What the rest of the battle asks of the waves through the controller: the black hole
    // aims at the fullest quarter; the enemy node holds every enemy object made so far.
    EnemyCreatArea GetAreaByNowEnemyDistribution(int order) {
        return spawner.GetAreaByNowEnemyDistribution(order);
    }
    engine::ObjectRef& EnemyAreaParent = spawner.EnemyAreaParent;

    engine::ObjectRef Player;
    engine::ObjectRef BgObj;
    engine::Camera* GameCamera = nullptr;  // on the controller's own object
    engine::ObjectRef hpwarning;

    int nowlevel = 101;
    int timervalue = 0;  // battle seconds: the clock's ticks so far
    int levelupneedexpnow = 0;
    float scenewidth = 0;
    float sceneheight = 0;
    engine::Rng randomintobject{0};
    bool canlevelupopenview = true;
    bool autopickgold = false;
    float enemyexpandbycamera = 2.8f;

private:
    // Lv += 1, Exp -= the requirement, the next requirement looked up (kept when the table ends).
    void applyLevel();
    void applyPendingLevel(bool openScreen);

    bool closing_ = false;  // inside LevelUpViewClose: a nested close is queued
    bool closeQueued_ = false;
    bool queuedFlag_ = false;
    bool limittreasurebox_ = false;

    int _nowenemynum = 0;
    int _exp = 0;
    int _lv = 1;
    int _TotalDestroyEnemy = 0;
    int _TotalGetGold = 0;
    int _TotalCreateEnemy = 0;
};
