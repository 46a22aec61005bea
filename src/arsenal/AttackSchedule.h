#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/ObjectRef.h"

class PlayerControl;
class WeaponInventory;
class ZiDanBase;
namespace engine {
class GameObject;
}  // namespace engine

// How the character's weapons fire on their own: a cooldown timer per owned weapon, named by
// its id, whose tick is one attack (all projectiles at once, or a burst timer named the id
// followed by "202" releasing them one after another), and the standing effect objects some
// weapons keep beside the character. Cooldowns and counts follow the weapon's cdreduce and
// number accessories. Part of the character (PlayerControl): its timers' callbacks find the
// character gone once it is, and release nothing.
class AttackSchedule {
public:
    AttackSchedule(PlayerControl& player, const WeaponInventory& inventory)
        : player_(player), inventory_(inventory) {}
    AttackSchedule(const AttackSchedule&) = delete;
    AttackSchedule& operator=(const AttackSchedule&) = delete;

    // A weapon just stored in the inventory: announced to the HUD, its standing effect object
    // made, its cooldown started (the first attack comes one cooldown later).
    void startWeapon(const std::string& WeaponName);
    // A weapon composed away: its cooldown ends before its super weapon starts (a running burst
    // finishes), and its standing effect object goes after.
    void stopCooldown(const std::string& WeaponName);
    void dropStandingEffect(const std::string& WeaponName);
    // Every owned weapon's cooldown ends (the character is destroyed).
    void stopAll();

    void AttackUpdate(const std::string& WeaponName);
    void createZidan(const std::string& WeaponName, int shootnum, float cd);

    // Those that keep an effect object beside the character: their rows of `WeaponTraits`.
    static bool HasStandingEffect(const std::string& WeaponName);
    // The interval between the projectiles of one burst attack, in seconds.
    static float BurstInterval(float cd, int shootnum);

    // The standing effect objects by weapon id.
    std::vector<std::pair<std::string, engine::ObjectRef>> AllWeaponEffectObjDic;

private:
    struct Schedule {
        float cd = 0;
        int count = 0;
    };
    Schedule scheduleOf(const std::string& WeaponName) const;
    void startCooldown(const std::string& WeaponName, Schedule schedule);
    // The cooldown callback: one attack of (WeaponName, count, cd), while the character lives.
    std::function<void()> attackCall(const std::string& WeaponName, Schedule schedule);
    // What a burst's timer calls for each shot.
    std::function<void()> burstCall(const std::string& WeaponName);
    // An object of the projectile pool poolName at the character with its weapon behaviour, or
    // null when the pool cannot make one (said once per pool, then skipped).
    engine::GameObject* takeObject(const std::string& poolName, ZiDanBase*& behaviour);
    void releaseProjectile(const std::string& WeaponName, float rotation, bool rotate);

    PlayerControl& player_;
    const WeaponInventory& inventory_;
    std::unordered_set<std::string> brokenPools_;  // pools that could not make an object
};
