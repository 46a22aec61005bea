/*
 * Carries an enemy through its life: Init sets its numbers and counts it, FixedUpdate walks it to
 * the player, weapons call the damage methods, and Update notices spent hit points and starts the
 * death. Damage methods change hit points through the virtual Hp and leave slowing, freezing,
 * bleeding, knock-back and pulling to the effects object. The timer methods are registered by name
 * in Awake and mostly pass the call on to that object. Subclasses change the behaviour by
 * overriding these steps.
 */
#include "enemies/EnemyBase.h"

#include <string>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/DeathPuff.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Built once: the material's property is looked up on every hit.
const std::string kBeAttack = "_BeAttack";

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
    effects.attach(gameObject().getComponent<engine::Collider2D>());
    spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    // The attack delay, bleeding, slowing and knock-back timers, and a few to spare; pooled
    // enemies keep the room through their lives.
    reserveDelayedCalls(8);
    // The flash property exists from the start, drawn normal.
    if (spriteRenderer) spriteRenderer->material().SetInt(kBeAttack, 0);
    // These names must be registered before anything is invoked under them; OnTriggerStay2D
    // already relies on the first.
    registerOperation(std::string(kAttackDelayTimer), &EnemyBase::AttackDelayTimer);
    registerOperation(std::string(kHpDiscreaseTimer), &EnemyBase::HpDiscreaseTimer);
    registerOperation(std::string(kDecelerateSpeedTimer), &EnemyBase::DecelerateSpeedTimer);
    registerOperation(std::string(kResumereple), [this] { resumereple(); });
    registerOperation(std::string(kBlackHoleTimer), [this] { BlackHoleTimer(); });
}

void EnemyBase::Start() {
    engine::Vec3 s = transform().localScale();
    // The sprite is taken to face left as authored, and facing right mirrors x: a scale of (2, 2,
    // 1) becomes (-2, 2, 1).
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
    // Death is decided here and not in the damage methods, so several hits between two updates
    // still lead to one death.
    if (Hp() <= 0) EenmyDie();
    // The flash outlasts the countdown by one update: with 0.25 s frames the timer goes 0.3, 0.05,
    // -0.2, and the third update after the hit clears it.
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
    // Contact is reported for as long as it lasts, so the flag closes at the first hit and the
    // timer reopens it after 1 second, giving at most one hit a second.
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
    // Normalising makes the step depend on speed alone, not distance: at speed 1 and a 0.02 s step
    // the enemy moves 0.02 units.
    r->MovePosition(pos + d.normalized() * (nowspeed * engine::Time::fixedDeltaTime()));
    nowplayerdirection = d.x > 0 ? playerRight : playerLeft;
    transform().setLocalScale(nowplayerdirection);
    // Close to the player the sprite always shows its right-facing scale.
    if (d.length() < 1) transform().setLocalScale(playerRight);
}

void EnemyBase::hurtwhite(int damage) {
    reportHit(damage, false);
}

void EnemyBase::hurtwhiteOverTime(int damage) {
    reportHit(damage, true);
}

void EnemyBase::reportHit(int damage, bool overTime) {
    // A hit of 0 or less gives neither a flash nor a damage number.
    if (damage < 1) return;
    // An enemy already out of hit points does not flash, though its damage number is still sent.
    // The caller's order therefore matters: TakeDamage subtracts first, so its killing blow shows
    // no flash, while methods that report first do flash.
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
    effects.startBleeding(duration, attackcd, damage);
}

void EnemyBase::HpDiscreaseTimer() {
    effects.bleedingTick();
}

void EnemyBase::DecelerateSpeedDamage(int duration, float slowpercent, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    effects.slow(duration, slowpercent);
}

void EnemyBase::DecelerateSpeedTimer() {
    effects.endSlow();
}

void EnemyBase::IceDamage(int /*duration*/, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    effects.freeze();
}

void EnemyBase::IceTimer() {
    effects.thaw();
}

void EnemyBase::RepelEnemy(engine::Vec3 damagepos, int damage) {
    // Hit points are lowered through Hp, which a subclass may override, and the effect starts
    // last. A killing blow still starts its effect, because death waits for the next Update.
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    effects.knockBack(damagepos);
}

void EnemyBase::resumereple() {
    effects.endKnockBack();
}

void EnemyBase::BlackHoleDamage(engine::Vec3 damagepos, int damage) {
    hurtwhite(damage);
    Hp(engine::subtractHeld(Hp(), damage));
    effects.pullTowards(damagepos);
}

void EnemyBase::BlackHoleTimer() {
    effects.pullStep();
}

void EnemyBase::BlackHoleEscape() {
    effects.escapeHole();
}

void EnemyBase::AttackSuckHp() {
    engine::GameObject* player = target.get();
    if (!player) return;
    // Adds one hit point to the player, whom the enemy knows as its target.
    if (auto* control = player->getComponent<PlayerControl>())
        control->Hp(engine::addHeld(control->Hp(), 1));
}

void EnemyBase::AttackChangeGold() {}

void EnemyBase::Init(engine::GameObject* newtarget, const std::string& enemyid,
                     float enemystrengthadd) {
    // A boss ignores the strength factor. For others it scales hit points and attack, rounded up:
    // 11 hit points at 1.2 become 14.
    float s = isboss ? 1.0f : enemystrengthadd;
    EnemyData record = EnemyConfig::getInstance().GetData(enemyid);
    float speed = engine::Random::Range(0.7f, 1.5f);
    nowspeed = speed;
    initspeed = speed;
    Hp(engine::ceilHeld(s * static_cast<float>(record.Hp)));
    // With any other Prop the enemy keeps the experience it already holds, such as the value from
    // its template.
    if (record.Prop == "002") exp = 1;
    if (record.Prop == "003") exp = 10;
    if (record.Prop == "004") exp = 50;
    attack = engine::ceilHeld(s * static_cast<float>(record.atk));
    isdead = false;
    // Recycling cancels the attack timer, which may leave this flag false, so a new life has to
    // open it again.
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
    // Awake may have run before a controller existed, so it is looked up again. Without one there
    // is no count to build the name from, and Init throws.
    if (!game) game = GameController::Instance();
    if (!game) throw engine::Error("EnemyBase.Init of '" + enemyid + "': no battle controller");
    effects.forgetLastLife();
    // Raised before the name is built from it: the 57th enemy created, with id "001", is named
    // "00157".
    game->TotalCreateEnemy(game->TotalCreateEnemy() + 1);
    // Weapons remember their hits by this name: unique in the battle, built once per life.
    gameObject().setName(enemyid + std::to_string(game->TotalCreateEnemy()));
    EnemyID = enemyid;
    whiteCoolTime = 0.3f;
    // At 0, a flash left over from the last life is cleared by the first Update.
    whiteCoolTimer = 0;
}

// Only marks the enemy dead and stops its attack timer; subclasses such as the boss and the elite
// extend it to dispose of the object.
void EnemyBase::EnemyRecycle() {
    isdead = true;
    if (IsInvoking(kAttackDelayTimer)) CancelInvoke(kAttackDelayTimer);
}

void EnemyBase::EenmyDie() {
    // Update calls this whenever hit points are at or below 0, so the flag keeps the kill and the
    // reward from being given twice.
    if (isdead) return;
    // After the battle's last blow a death is only seen: no kill, experience or box.
    bool counts = !(game && game->battleEnded());
    // Counted before DropReward, because the boss settles the battle there and its own kill must
    // be in the total.
    if (game && counts) game->TotalDestroyEnemy(game->TotalDestroyEnemy() + 1);
    isdead = true;
    DeathPuff::At(transform().position());
    try {
        if (counts) DropReward();
    } catch (...) {
        // The enemy is already marked dead, so no later Update would get past the check at the
        // top; without this call it would stay on the field. The error still goes on to the
        // caller.
        EnemyRecycle();  // a reward that failed (a broken template) still clears the field
        throw;
    }
    EnemyRecycle();
}
