/*
 * Runs the life of a pooled weapon object: Awake keeps its unscaled size, Init works out one
 * launch's damage, size, range and status effects, and trigger contacts pass these to enemies. The
 * hit list ties the steps together: Init empties it and OnTriggerEnter2D fills it, so an enemy is
 * hit once between two Inits. Init must come before recycling, because it sets the pool name that
 * DestroyRecycle hands back.
 */
#include "enemies/ZiDanBase.h"

#include <algorithm>

#include "arsenal/PlayerControl.h"
#include "enemies/EnemyBase.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/PeijianData.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartAttribute.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr float kBaseRange = 6.3f;
constexpr std::size_t kReservedHits = 64;

// The records are keyed by the kind's number as text; field picks which factor of the record is
// read.
float peijianValue(Peijian kind, float PeijianData::*field) {
    return WeaponPeijianConfig::getInstance().DataRef(std::to_string(static_cast<int>(kind))).*
           field;
}

}  // namespace

ZiDanBase::~ZiDanBase() = default;

void ZiDanBase::Awake() {
    attackenemylist.clear();
    // Room for the enemies one launch meets in a crowd, made with the object: a pooled shot
    // then lists its hits without allocating.
    attackenemylist.reserve(kReservedHits);
    // Init scales from this saved size, so a reused object does not grow with each launch.
    zidanlocalscale = transform().localScale();
    attackrange = kBaseRange;
}

void ZiDanBase::Init(engine::GameObject* player, const std::string& weaponname) {
    // The qualified call is not virtual: a subclass's three-argument override does not run from
    // here.
    ZiDanBase::Init(player, weaponname, std::string());
}

void ZiDanBase::Init(engine::GameObject* player, const std::string& weaponname,
                     const std::string& weaponpart2name) {
    attackenemylist.clear();
    Player = player;
    if (playeffectsound)
        if (AudioManager* audio = AudioManager::Instance()) audio->playeffect(weaponname);
    // The numbers and fittings come from key, while the sound, the pool and the hit rule stay with
    // weaponname. With "307_dg" and "307", the object fights with weapon 307's record and returns
    // to pool "307_dg".
    const std::string& key = weaponpart2name.empty() ? weaponname : weaponpart2name;
    const WeaponData& record = WeaponConfig::getInstance().DataRef(key);

    // Counts of what the player fitted to that weapon; none without a player.
    auto* control = player ? player->getComponent<PlayerControl>() : nullptr;
    auto peijianCount = [&](Peijian kind) {
        return static_cast<float>(control ? control->GetPeijianLv(key, kind) : 0);
    };
    float goldParts =
        static_cast<float>(control ? control->GetPartLv(key, WeaponPartAttribute::gold) : 0);

    // A dps_1 of 0.5 with two power fittings and one gold part gives 0.5 x 2 + 1 + 0.2 = 2.2 times
    // the record's Hurt.
    poweradd = peijianValue(Peijian::power, &PeijianData::dps_1) * peijianCount(Peijian::power) +
               1 + 0.2f * goldParts;
    sizeadd = peijianValue(Peijian::size, &PeijianData::size) * peijianCount(Peijian::size) + 1;
    rangeadd = peijianValue(Peijian::range, &PeijianData::Range) * peijianCount(Peijian::range) + 1;
    // A status effect needs both a fitting and the weapon's own Parts list to name its kind.
    isbleeding = peijianCount(Peijian::bleeding) >= 1 &&
                 WeaponPeijianUseful(record, static_cast<int>(Peijian::bleeding));
    isdecelerate = peijianCount(Peijian::decelerate) >= 1 &&
                   WeaponPeijianUseful(record, static_cast<int>(Peijian::decelerate));
    isrepel = peijianCount(Peijian::repel) >= 1 &&
              WeaponPeijianUseful(record, static_cast<int>(Peijian::repel));
    const WeaponTraits* traits = WeaponTraits::find(key);
    issuckhp = traits && traits->drainsHp;
    // The single-precision product decides the ceiling: 1.2f x 25 is just over 30, so 31.
    nowattaack = engine::ceilHeld(poweradd * static_cast<float>(record.Hurt));
    if (WeaponPeijianUseful(record, static_cast<int>(Peijian::size)))
        transform().setLocalScale(zidanlocalscale * sizeadd);
    attackrange = baserange;
    if (WeaponPeijianUseful(record, static_cast<int>(Peijian::range)))
        attackrange = baserange * rangeadd;
    WeaponPoolName = weaponname;
    hit_ = WeaponTraits::hitOf(WeaponPoolName);
}

bool ZiDanBase::WeaponPeijianUseful(const WeaponData& weaponData, int peijian) {
    return std::find(weaponData.Parts.begin(), weaponData.Parts.end(), peijian) !=
           weaponData.Parts.end();
}

bool ZiDanBase::alreadyHit(const std::string& name) const {
    // A plain list searched in order: a launch hits only a handful of enemies.
    return std::find(attackenemylist.begin(), attackenemylist.end(), name) != attackenemylist.end();
}

// Init is not called here, so the caller still has to start the launch.
ZiDanBase* ZiDanBase::takeSubObject(const std::string& pool, engine::Vec3 at) {
    engine::GameObject* obj = nullptr;
    try {
        obj =
            PoolManager::getInstance().GetPoolObj(PoolType::zidan, pool, engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        engine::LogError(std::string("weapon object '") + pool + "': " + e.what());
        return nullptr;
    }
    if (!obj) return nullptr;
    auto* behaviour = obj->getComponent<ZiDanBase>();
    if (!behaviour) {
        engine::LogError("weapon object '" + pool + "' has no weapon behaviour");
        // The object has already left its pool, so it is handed back before the failure is
        // returned.
        PoolManager::getInstance().RecyclePoolObj(pool, obj);
        return nullptr;
    }
    // The pool was given x and y only; this sets the depth as well.
    obj->transform().setPosition(at);
    return behaviour;
}

void ZiDanBase::JudgeAttackOutofRange() {
    engine::GameObject* player = Player.get();
    // Without a player there is nothing to measure from, and the shot flies on.
    if (!player) return;
    // Measured in the plane: shots fly at depth -5 while the player stands at 0, and their
    // range is what the player sees on the field.
    if (engine::Vec2::distance(transform().position().xy(), player->transform().position().xy()) >
        attackrange)
        DestroyRecycle();
}

void ZiDanBase::DestroyRecycle() {
    PoolManager::getInstance().RecyclePoolObj(WeaponPoolName, &gameObject());
}

void ZiDanBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    const std::string& name = other.gameObject().name();
    // The name stands for the enemy, so this rule relies on enemies having distinct names.
    if (alreadyHit(name)) return;
    attackenemylist.push_back(name);
    AllNormalAttackType(other);
}

// Gold and freeze replace the ordinary hit and return early, so damage and fitted status effects
// apply to the remaining rule only. Gold does not use nowattaack at all.
void ZiDanBase::AllNormalAttackType(engine::Collider2D& enemy) {
    auto* e = enemy.gameObject().getComponent<EnemyBase>();
    if (!e) return;
    if (hit_ == WeaponHit::gold) {
        e->AttackChangeGold();
        return;
    }
    if (hit_ == WeaponHit::freeze) {
        e->IceDamage(5, nowattaack);
        return;
    }
    e->TakeDamage(nowattaack);
    if (isrepel) e->RepelEnemy(transform().position(), 0);
    if (isdecelerate) e->DecelerateSpeedDamage(3, 0.5f, 0);
    if (isbleeding) e->HpDiscrease(3, 1.0f, 10, 0);
    if (issuckhp) e->AttackSuckHp();
}
