#include "enemies/EnemyBase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/Buff.h"
#include "enemies/DeathPuff.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Names used on hot paths, built once (the longer ones would allocate on every call).
const std::string kAttackDelayTimer = "AttackDelayTimer";
const std::string kHpDiscreaseTimer = "HpDiscreaseTimer";
const std::string kDecelerateSpeedTimer = "DecelerateSpeedTimer";
const std::string kResumereple = "resumereple";
const std::string kBlackHoleTimer = "BlackHoleTimer";
const std::string kBeAttack = "_BeAttack";
const std::string kSlowMarker = "304_bowen";

constexpr float kRepelImpulse = 20;
constexpr float kBlackHolePeriod = 0.01f;  // seconds between pulls
constexpr float kBlackHoleReach = 0.5f;    // the pull stops this close to the centre

}  // namespace

EnemyBase::~EnemyBase() = default;

void EnemyBase::configure(json::RecordReader& fields) {
    fields("exp", exp);
    fields("gold", gold);
    fields("isboss", isboss);
}

void EnemyBase::Awake() {
    game = GameController::Instance();
    r = gameObject().getComponent<engine::Rigidbody2D>();
    collider = gameObject().getComponent<engine::Collider2D>();
    spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    // The attack delay, bleeding, slowing and knock-back timers, and a few to spare; pooled
    // enemies keep the room through their lives.
    reserveDelayedCalls(8);
    // The flash property exists from the start, drawn normal.
    if (spriteRenderer) spriteRenderer->material().SetInt(kBeAttack, 0);
    registerOperation(kAttackDelayTimer, &EnemyBase::AttackDelayTimer);
    registerOperation(kHpDiscreaseTimer, &EnemyBase::HpDiscreaseTimer);
    registerOperation(kDecelerateSpeedTimer, &EnemyBase::DecelerateSpeedTimer);
    registerOperation(kResumereple, [this] { resumereple(); });
    registerOperation(kBlackHoleTimer, [this] { BlackHoleTimer(); });
}

void EnemyBase::Start() {
    engine::Vec3 s = transform().localScale();
    playerLeft = s;
    playerRight = engine::Vec3(-s.x, s.y, s.z);
    engine::GameObject* player = target.get();
    nowplayerdirection = player && player->transform().position().x > transform().position().x
                             ? playerRight
                             : playerLeft;
    transform().setLocalScale(nowplayerdirection);
}

void EnemyBase::FixedUpdate() {
    FollowPlayer();
}

void EnemyBase::Update() {
    if (Hp() <= 0) EenmyDie();
    if (whiteCoolTimer <= 0) {
        // Written only when a flash shows: the material keeps its 0 between hits, and the
        // sprite's memory is left alone on the frames of a thousand enemies.
        if (spriteRenderer && flashShown_) spriteRenderer->material().SetInt(kBeAttack, 0);
        flashShown_ = false;
    } else {
        whiteCoolTimer -= engine::Time::deltaTime();
    }
}

void EnemyBase::OnTriggerStay2D(engine::Collider2D& other) {
    if (!canhurtplayer || !other.gameObject().compareTag("Player")) return;
    canhurtplayer = false;
    if (auto* player = other.gameObject().getComponent<PlayerControl>())
        player->PlayerTakeEnmeyDamage(attack);
    Invoke(kAttackDelayTimer, 1);
}

void EnemyBase::AttackDelayTimer() {
    canhurtplayer = true;
}

void EnemyBase::FollowPlayer() {
    engine::GameObject* player = target.get();
    if (!player || !r) return;
    engine::Vec2 pos = transform().position().xy();
    engine::Vec2 d = player->transform().position().xy() - pos;
    r->MovePosition(pos + d.normalized() * (nowspeed * engine::Time::fixedDeltaTime()));
    nowplayerdirection = d.x > 0 ? playerRight : playerLeft;
    transform().setLocalScale(nowplayerdirection);
    // Close to the player the sprite always shows its right-facing scale.
    if (d.length() < 1) transform().setLocalScale(playerRight);
}

void EnemyBase::hurtwhite(int damage) {
    reportHit(damage, false);
}

void EnemyBase::reportHit(int damage, bool overTime) {
    if (damage < 1) return;
    if (Hp() >= 1 && spriteRenderer) {
        spriteRenderer->material().SetInt(kBeAttack, 1);
        flashShown_ = true;
    }
    whiteCoolTimer = whiteCoolTime;
    EventUtil::SendMessage(EventNamePath::EnemyHurtDamageTextShow,
                           EnemyHit{damage, transform().position(), &gameObject(), overTime});
}

void EnemyBase::TakeDamage(int damage) {
    Hp(engine::subtractHeld(Hp(), damage));
    hurtwhite(damage);
}

void EnemyBase::HpDiscrease(int duration, float attackcd, int damage, int /*resumeplayerhp*/) {
    liuxueduration = duration;
    nowliuxuetime = 0;
    liuxuedamage = damage;
    liuxueattckcd = attackcd;
    // A new bleeding replaces the running one; it never stacks.
    if (IsInvoking(kHpDiscreaseTimer)) CancelInvoke(kHpDiscreaseTimer);
    InvokeRepeating(kHpDiscreaseTimer, 1, attackcd);
}

void EnemyBase::HpDiscreaseTimer() {
    nowliuxuetime += liuxueattckcd;
    Hp(engine::subtractHeld(Hp(), liuxuedamage));
    if (isdead) CancelInvoke(kHpDiscreaseTimer);
    reportHit(liuxuedamage, true);
    if (nowliuxuetime >= static_cast<float>(liuxueduration)) CancelInvoke(kHpDiscreaseTimer);
}

void EnemyBase::DecelerateSpeedDamage(int duration, float slowpercent, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    ShowSlowMarker(static_cast<float>(duration));
    if (IsInvoking(kDecelerateSpeedTimer)) {
        CancelInvoke(kDecelerateSpeedTimer);
        Invoke(kDecelerateSpeedTimer, static_cast<float>(duration));
    } else {
        Invoke(kDecelerateSpeedTimer, static_cast<float>(duration));
        nowspeed = (1 - slowpercent) * nowspeed;
    }
}

void EnemyBase::ShowSlowMarker(float duration) {
    engine::GameObject* node = gameObject().findChild("buffnode");
    engine::Vec3 at = (node ? node : &gameObject())->transform().position();
    engine::GameObject* marker = nullptr;
    try {
        marker = PoolManager::getInstance().GetPoolObj(PoolType::zidan, kSlowMarker,
                                                       engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        // A broken marker template costs the look, never the slow itself.
        static bool logged = false;
        if (!logged) engine::LogError(std::string("EnemyBase: ") + e.what());
        logged = true;
        return;
    }
    if (!marker) return;
    if (auto* buff = marker->getComponent<Buff>())
        buff->Init(kSlowMarker, &gameObject(), duration);
    else
        PoolManager::getInstance().RecyclePoolObj(kSlowMarker, marker);
}

void EnemyBase::DecelerateSpeedTimer() {
    // Called early (the enemy left a slowing field), it ends the slow and its pending call, so
    // that the next slowing slows again instead of only pushing that call back.
    CancelInvoke(kDecelerateSpeedTimer);
    nowspeed = initspeed;
}

void EnemyBase::setColliderTrigger(bool trigger) {
    if (collider) collider->setIsTrigger(trigger);
}

void EnemyBase::IceDamage(int /*duration*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    nowspeed = 0;
    setColliderTrigger(true);
}

void EnemyBase::IceTimer() {
    setColliderTrigger(false);
    nowspeed = initspeed;
}

void EnemyBase::RepelEnemy(engine::Vec3 damagepos, int damage) {
    hurtwhite(damage);
    engine::Vec3 away = (transform().position() - damagepos).normalized();
    if (r) r->AddForce(engine::Vec2(away.x, away.y) * kRepelImpulse, engine::ForceMode2D::Impulse);
    Hp(engine::subtractHeld(Hp(), damage));
    setColliderTrigger(true);
    Invoke(kResumereple, 0.8f);
}

void EnemyBase::resumereple() {
    setColliderTrigger(false);
    CancelInvoke(kResumereple);
}

void EnemyBase::BlackHoleDamage(engine::Vec3 damagepos, int damage) {
    hurtwhite(damage);
    setColliderTrigger(true);
    Hp(engine::subtractHeld(Hp(), damage));
    holepos = damagepos;
    InvokeRepeating(kBlackHoleTimer, 0, kBlackHolePeriod);
}

void EnemyBase::BlackHoleTimer() {
    engine::Vec3 pos = transform().position();
    // This pull still moves once more after the stop.
    if (engine::Vec3::distance(pos, holepos) < std::max(kBlackHoleReach, holereach))
        CancelInvoke(kBlackHoleTimer);
    engine::Vec3 u = (holepos - pos).normalized();
    float step = engine::Time::fixedDeltaTime() * nowspeed * 3;
    if (r) r->MovePosition(engine::Vec2(pos.x + u.x * step, pos.y + u.y * step));
}

void EnemyBase::BlackHoleEscape() {
    setColliderTrigger(false);
    CancelInvoke(kBlackHoleTimer);
    nowspeed = initspeed;
}

void EnemyBase::AttackSuckHp() {
    engine::GameObject* player = target.get();
    if (!player) return;
    if (auto* control = player->getComponent<PlayerControl>())
        control->Hp(engine::addHeld(control->Hp(), 1));
}

void EnemyBase::AttackChangeGold() {}

void EnemyBase::Init(engine::GameObject* newtarget, const std::string& enemyid,
                     float enemystrengthadd) {
    float s = isboss ? 1.0f : enemystrengthadd;
    EnemyData record = EnemyConfig::getInstance().GetData(enemyid);
    float speed = engine::Random::Range(0.7f, 1.5f);
    nowspeed = speed;
    initspeed = speed;
    Hp(engine::ceilHeld(s * static_cast<float>(record.Hp)));
    if (record.Prop == "002") exp = 1;
    if (record.Prop == "003") exp = 10;
    if (record.Prop == "004") exp = 50;
    attack = engine::ceilHeld(s * static_cast<float>(record.atk));
    isdead = false;
    canhurtplayer = true;
    target = newtarget;
    countAndName(enemyid);
}

void EnemyBase::Init(engine::GameObject* newtarget, int newhp, float speed,
                     const std::string& enemyid) {
    Hp(newhp);
    nowspeed = speed;
    initspeed = speed;
    isdead = false;
    target = newtarget;
    countAndName(enemyid);
}

void EnemyBase::countAndName(const std::string& enemyid) {
    if (!game) game = GameController::Instance();
    if (!game) throw engine::Error("EnemyBase.Init of '" + enemyid + "': no battle controller");
    // A bleeding tick or a slow's restore left from the object's last life would act on this
    // one (a tick ends itself only when it comes while the enemy is dead).
    CancelInvoke(kHpDiscreaseTimer);
    CancelInvoke(kDecelerateSpeedTimer);
    game->TotalCreateEnemy(game->TotalCreateEnemy() + 1);
    // Weapons remember their hits by this name: unique in the battle, built once per life.
    gameObject().setName(enemyid + std::to_string(game->TotalCreateEnemy()));
    EnemyID = enemyid;
    whiteCoolTime = 0.3f;
    whiteCoolTimer = 0;
}

void EnemyBase::EnemyRecycle() {
    isdead = true;
    if (IsInvoking(kAttackDelayTimer)) CancelInvoke(kAttackDelayTimer);
}

void EnemyBase::EenmyDie() {
    if (isdead) return;
    // After the battle's last blow a death is only seen: no kill, experience or box.
    bool counts = !(game && game->battleEnded());
    if (game && counts) game->TotalDestroyEnemy(game->TotalDestroyEnemy() + 1);
    isdead = true;
    DeathPuff::At(transform().position());
    try {
        if (counts) DropReward();
    } catch (...) {
        EnemyRecycle();  // a reward that failed (a broken template) still clears the field
        throw;
    }
    EnemyRecycle();
}
