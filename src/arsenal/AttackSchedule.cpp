/*
 * Gives a weapon a cooldown timer named by its id, whose tick runs createZidan for one attack. A
 * volley releases its projectiles inside that call; a burst starts a second timer that releases
 * one per tick. Both end in releaseProjectile, which gets its object from takeObject. The count
 * and cooldown are copied into the timer's callback, so AttackUpdate has to run after an accessory
 * changes for the new values to take effect.
 */
#include "arsenal/AttackSchedule.h"

#include <cmath>
#include <cstdint>

#include "arsenal/PlayerControl.h"
#include "arsenal/WeaponInventory.h"
#include "enemies/ZiDanBase.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponTraits.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/timers/Timer.h"
#include "foundation/timers/TimerManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

namespace {

// Keeps the two timers of a weapon apart: weapon "302" has the cooldown "302" and the burst
// "302202". Removing a timer by the plain id therefore leaves a running burst alone.
constexpr const char* kBurstSuffix = "202";

// The id as a number; 0 for anything that is not one.
int idNumber(const std::string& id) {
    int n = 0;
    for (char c : id) {
        // The size test comes before the multiplication: n is at most 100000 there, so the result
        // is at most 1000009 and cannot overflow an int. An empty id gives 0 as well.
        if (c < '0' || c > '9' || n > 100000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// The weapon must already be the newest entry of NowWeaponDic: the message carries size() - 1 as
// its slot, and scheduleOf counts its accessories only once it is stored. The schedule is worked
// out first, so an exception there comes before anything is announced or created.
void AttackSchedule::startWeapon(const std::string& WeaponName) {
    Schedule schedule = scheduleOf(WeaponName);
    EventUtil::SendMessage(EventNamePath::WeaponGetToUI,
                           static_cast<int32_t>(inventory_.NowWeaponDic.size() - 1));
    if (HasStandingEffect(WeaponName)) {
        // find() cannot return null here, because HasStandingEffect is true only when the weapon
        // has a row.
        std::string pool(WeaponTraits::find(WeaponName)->standingEffect);
        ZiDanBase* effect = nullptr;
        if (engine::GameObject* obj = takeObject(pool, effect)) {
            effect->Init(&player_.gameObject(), pool, WeaponName);
            AllWeaponEffectObjDic.emplace_back(WeaponName, engine::ObjectRef(obj));
        }
    }
    // Runs even when the standing effect could not be made, so the weapon still attacks.
    startCooldown(WeaponName, schedule);
}

void AttackSchedule::stopCooldown(const std::string& WeaponName) {
    if (TimerManager::Instance()) TimerManager::Instance()->RemoveTimer(WeaponName);
}

void AttackSchedule::dropStandingEffect(const std::string& WeaponName) {
    if (!HasStandingEffect(WeaponName)) return;
    for (auto it = AllWeaponEffectObjDic.begin(); it != AllWeaponEffectObjDic.end(); ++it) {
        if (it->first != WeaponName) continue;
        // The object may already be gone, which leaves the reference empty; the entry is erased
        // either way. The loop must stop after the erase, since it invalidates the iterator.
        if (engine::GameObject* obj = it->second.get()) engine::GameObject::Destroy(obj);
        AllWeaponEffectObjDic.erase(it);
        break;
    }
}

void AttackSchedule::stopAll() {
    // Running bursts find the character gone and release nothing.
    if (TimerManager* timers = TimerManager::Instance()) {
        for (const auto& entry : inventory_.NowWeaponDic.inOrder())
            timers->RemoveTimer(entry.first);
    }
}

bool AttackSchedule::HasStandingEffect(const std::string& WeaponName) {
    const WeaponTraits* traits = WeaponTraits::find(WeaponName);
    return traits && !traits->standingEffect.empty();
}

// Needs shootnum of at least 1, which createZidan checks first. With cd 2 and 4 shots, the even
// share is 0.5, c is 2 and the interval becomes 0.25, so four intervals take 1 second of the 2.
// Two shots use half the even share, and a single shot waits 0.1 whatever the cooldown.
float AttackSchedule::BurstInterval(float cd, int shootnum) {
    float interval = cd / static_cast<float>(shootnum);
    if (shootnum > 2) {
        float c = std::ceil(0.5f * static_cast<float>(shootnum));
        interval = interval + interval * (-1.0f / c);
    } else if (shootnum == 1) {
        interval = 0.1f;
    } else {
        interval = interval + interval * -0.5f;
    }
    return interval;
}

AttackSchedule::Schedule AttackSchedule::scheduleOf(const std::string& WeaponName) const {
    const WeaponData& data = WeaponConfig::getInstance().DataRef(WeaponName);
    Schedule s;
    s.cd = static_cast<float>(data.Coo);
    s.count = data.Num;
    if (inventory_.NowWeaponDic.contains(WeaponName)) {
        // Only the kinds the weapon lists count; the others fill its slots and do nothing here.
        if (ZiDanBase::WeaponPeijianUseful(data, static_cast<int>(Peijian::cdreduce))) {
            // Levels compound instead of adding up: a cooldown of 2 seconds at level 2 goes to 1.6
            // and then 1.28.
            for (int i = inventory_.GetPeijianLv(WeaponName, Peijian::cdreduce); i > 0; --i)
                s.cd *= 0.8f;
        }
        if (ZiDanBase::WeaponPeijianUseful(data, static_cast<int>(Peijian::number)))
            s.count =
                engine::addHeld(s.count, inventory_.GetPeijianLv(WeaponName, Peijian::number));
    }
    return s;
}

std::function<void()> AttackSchedule::attackCall(const std::string& WeaponName, Schedule schedule) {
    // The callback holds a reference that turns null with the character, not a bare pointer,
    // because the timer can outlive it. The schedule is a copy and stays as it was when the
    // callback was made.
    engine::Ref<PlayerControl> self(&player_);
    return [self, WeaponName, schedule] {
        if (PlayerControl* player = self.get())
            player->attacks.createZidan(WeaponName, schedule.count, schedule.cd);
    };
}

void AttackSchedule::startCooldown(const std::string& WeaponName, Schedule schedule) {
    Timer::CreateTimer(WeaponName, 0, attackCall(WeaponName, schedule), schedule.cd, 0, false,
                       false);
}

// Recomputes the schedule from the current accessories and gives the running timer both the new
// period and a new callback; changing only the period would leave the old projectile count in use.
// A weapon that is not owned is ignored.
void AttackSchedule::AttackUpdate(const std::string& WeaponName) {
    if (!inventory_.NowWeaponDic.contains(WeaponName)) return;
    Schedule schedule = scheduleOf(WeaponName);
    Timer* timer =
        TimerManager::Instance() ? TimerManager::Instance()->GetTimer(WeaponName) : nullptr;
    if (timer) {
        timer->UpdateTimer(schedule.cd, attackCall(WeaponName, schedule), 1);
        return;
    }
    // The cooldown ended (a burst outlasted it): the fitting starts the weapon again.
    if (TimerManager::Instance()) startCooldown(WeaponName, schedule);
}

std::function<void()> AttackSchedule::burstCall(const std::string& WeaponName) {
    // A burst weapon's id is its number written plainly ("302"): the call then carries the
    // character's object and the number only, which a std::function holds without allocating
    // (a burst starts with every attack). Any other spelling keeps the name itself.
    const int id = idNumber(WeaponName);
    // The round trip through to_string catches spellings the number would lose: "0302" reads as
    // 302, which is not the same text, so that weapon takes the path that keeps its name.
    if (id > 0 && std::to_string(id) == WeaponName) {
        engine::ObjectRef owner(&player_.gameObject());
        return [owner, id] {
            engine::GameObject* object = owner.get();
            if (auto* player = object ? object->getComponent<PlayerControl>() : nullptr)
                player->attacks.releaseProjectile(std::to_string(id), 0, false);
        };
    }
    engine::Ref<PlayerControl> self(&player_);
    return [self, WeaponName] {
        if (PlayerControl* player = self.get())
            player->attacks.releaseProjectile(WeaponName, 0, false);
    };
}

void AttackSchedule::createZidan(const std::string& WeaponName, int shootnum, float cd) {
    const WeaponTraits* traits = WeaponTraits::find(WeaponName);
    // A weapon without a traits row fires as a plain volley, without a ring.
    if (traits && traits->firing != WeaponFiring::volley) {
        // Besides giving no shot, a count below 1 must not get further: BurstInterval divides by
        // it, and 0 repeats is the value that makes a timer endless.
        if (shootnum < 1) return;
        float interval = BurstInterval(cd, shootnum);
        // An endless burst's timer repeats until the next attack's burst replaces it.
        uint32_t repeats =
            traits->firing == WeaponFiring::endlessBurst ? 0u : static_cast<uint32_t>(shootnum);
        Timer::CreateTimer(WeaponName + kBurstSuffix, 0, burstCall(WeaponName), interval, repeats,
                           false, false);
        return;
    }
    const bool ring = traits && traits->ring;
    for (int i = 0; i < shootnum; ++i) {
        // A ring spreads its shots evenly over the circle: four are released at 0, 90, 180 and 270
        // degrees.
        releaseProjectile(
            WeaponName, ring ? static_cast<float>(i) * (360.0f / static_cast<float>(shootnum)) : 0,
            ring);
        // The sound belongs to the attack, not to the projectile, so it plays once per volley, and
        // an empty volley is silent.
        if (i == 0) {
            if (AudioManager* audio = AudioManager::Instance()) audio->playeffect(WeaponName);
        }
    }
}

void AttackSchedule::releaseProjectile(const std::string& WeaponName, float rotation, bool rotate) {
    ZiDanBase* shot = nullptr;
    engine::GameObject* obj = takeObject(WeaponName, shot);
    if (!obj) return;
    // The rotation is set before Init, so the behaviour starts with its direction already in
    // place.
    if (rotate) obj->transform().setRotation(rotation);
    try {
        shot->Init(&player_.gameObject(), WeaponName);
    } catch (...) {
        // A launch that cannot start (no record for the weapon) leaves nothing on the field.
        PoolManager::getInstance().RecyclePoolObj(WeaponName, obj);
        throw;
    }
}

engine::GameObject* AttackSchedule::takeObject(const std::string& poolName, ZiDanBase*& behaviour) {
    behaviour = nullptr;
    // A pool that failed once is skipped without another try, which also keeps the warning from
    // repeating with every attack.
    if (brokenPools_.count(poolName)) return nullptr;
    engine::Vec3 at = player_.transform().position();
    engine::GameObject* obj = nullptr;
    try {
        obj = PoolManager::getInstance().GetPoolObj(PoolType::zidan, poolName,
                                                    engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        engine::LogWarning("PlayerControl: weapon object '" + poolName +
                           "' cannot be made, so it is skipped from now on: " + e.what());
        brokenPools_.insert(poolName);
        return nullptr;
    }
    // A null without an exception is not remembered as broken, so the next attack asks this pool
    // again.
    if (!obj) return nullptr;
    behaviour = obj->getComponent<ZiDanBase>();
    if (!behaviour) {
        engine::LogWarning("PlayerControl: weapon object '" + poolName +
                           "' has no weapon behaviour yet, so it is skipped from now on");
        brokenPools_.insert(poolName);
        // The object has already been taken from the pool, so it is handed back before giving up
        // on it.
        PoolManager::getInstance().RecyclePoolObj(poolName, obj);
        return nullptr;
    }
    // The pool was given only x and y; this sets the character's full position, z included.
    obj->transform().setPosition(at);
    return obj;
}
