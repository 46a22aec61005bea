#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "enemies/EnemyStatusEffects.h"
#include "foundation/events/Boxed.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class GameController;

// What every enemy does: chase the player, hurt it on contact, take hits, flash, carry status
// effects (bleeding, slowing, freezing, black-hole pull, knock-back: its effects) and die once.
// The kinds (NormalEnemy, EliteEnemy, Boss) replace single operations. Pooled: Init resets a
// life.
class EnemyBase : public engine::Behaviour {
public:
    // The names of its delayed calls.
    static constexpr std::string_view kAttackDelayTimer = "AttackDelayTimer";
    static constexpr std::string_view kHpDiscreaseTimer = "HpDiscreaseTimer";
    static constexpr std::string_view kDecelerateSpeedTimer = "DecelerateSpeedTimer";
    static constexpr std::string_view kResumereple = "resumereple";
    static constexpr std::string_view kBlackHoleTimer = "BlackHoleTimer";

    ~EnemyBase() override;

    virtual int Hp() const { return hp; }
    virtual void Hp(int value) { hp = value; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    virtual void FollowPlayer();
    virtual void DecelerateSpeedDamage(int duration, float slowpercent, int damage);
    virtual void RepelEnemy(engine::Vec3 damagepos, int damage);
    virtual void resumereple();
    virtual void BlackHoleDamage(engine::Vec3 damagepos, int damage);
    virtual void BlackHoleTimer();
    virtual void BlackHoleEscape();
    virtual void AttackChangeGold();
    virtual void IceDamage(int duration, int damage);
    virtual void IceTimer();
    virtual void Init(engine::GameObject* target, const std::string& EnemyID,
                      float enemystrengthadd);
    virtual void Init(engine::GameObject* target, int hp, float speed, const std::string& EnemyID);
    virtual void EnemyRecycle();
    virtual void DropReward() = 0;

    void EenmyDie();
    void hurtwhite(int damage);
    // The same report for a tick of bleeding: the HUD shows those numbers apart.
    void hurtwhiteOverTime(int damage);
    void TakeDamage(int damage);
    void HpDiscrease(int duration, float attackcd, int damage, int resumeplayerhp);
    void HpDiscreaseTimer();
    void DecelerateSpeedTimer();
    void AttackSuckHp();
    bool IsEnemydie() const { return isdead; }
    // Hits on it are heavy (the screen shakes): the elites and the boss.
    virtual bool Weighty() const { return false; }
    void AttackDelayTimer();

    void configure(json::RecordReader& fields) override;

    engine::ObjectRef target;
    engine::Rigidbody2D* r = nullptr;
    float nowspeed = 0;
    float initspeed = 0;
    engine::Vec3 playerRight;
    engine::Vec3 playerLeft;
    engine::Vec3 nowplayerdirection;
    engine::Ref<GameController> game;  // the battle's controller; null once it is gone
    bool isdead = true;  // until Init: an enemy never initialised neither dies nor counts
    int32_t exp = 0;     // template preset
    int32_t gold = 0;    // template preset
    int32_t attack = 0;
    std::string EnemyID;
    bool canhurtplayer = true;
    bool isboss = false;  // template preset
    engine::SpriteRenderer* spriteRenderer = nullptr;
    float whiteCoolTime = 0.3f;
    float whiteCoolTimer = 0;
    // Bleeding (liuxuedamage and the rest), slowing, freezing, knock-back and the pull.
    EnemyStatusEffects effects{*this};

protected:
    // Init's common end: raises the battle's created counter and names the object after it.
    void countAndName(const std::string& enemyid);

    int32_t hp = 0;

private:
    // The hit report of hurtwhite; overTime marks a tick of bleeding.
    void reportHit(int damage, bool overTime);

    bool flashShown_ = false;  // "_BeAttack" was set to 1 and not back yet
};
