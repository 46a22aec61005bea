#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "arsenal/Weapon.h"
#include "arsenal/WeaponSlots.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponPartAttribute.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

class ZiDanBase;
namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

// The player's character: statistics, movement, death, the weapon inventory and the attack
// schedule. On the object named "Player".
class PlayerControl : public engine::Behaviour {
public:
    static PlayerControl* Instance() { return engine::LiveInstance<PlayerControl>::get(); }
    // The character on the object named "Player", as the screens find it; null when none.
    static engine::Ref<PlayerControl> find();
    static constexpr int kWeaponSlots = 4;  // weapons the character can carry at once

    ~PlayerControl() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    int Hp() const { return hp; }
    void Hp(int value);  // clamps to 0..playermaxhp, sends "PlayerHpChange"

    void initplayer(int playerhp, float Player_Speed, int Player_Defend, int Player_RecoveryHp);
    void PlayerTakeEnmeyDamage(int damage);
    void run(engine::Vec2 Joystickvec);
    void idle();
    void PlayerDie();
    void PlayerRecoveryHpTimer();

    // Inventory.
    WeaponSlots& GetNowWeapon() { return NowWeaponDic; }
    void AddWeapon(const std::string& WeaponName, bool IsSuperWeapon, const Weapon* superweapon);
    void AddPeijian(const std::string& WeaponName, Peijian peijianname);
    void AddWeaponPartAttribute(const std::string& WeaponName,
                                WeaponPartAttribute weaponPartAttribute, int weaponPartID);
    int GetPeijianLv(const std::string& WeaponName, Peijian peijianname) const;
    int GetPartLv(const std::string& WeaponName, WeaponPartAttribute attribute) const;
    bool WeaponPeijianUseful(const std::string& weaponname, int peijian) const;
    std::string GetLevelSuperWeaponid(const std::string& WeaponName) const;
    // Whether GetLevelSuperWeaponid names one: a super weapon's own id, given as an ordinary
    // weapon by a QA command, has no 'Upgrade' entries and so nothing to be composed into.
    bool HasSuperWeapon(const std::string& WeaponName) const;
    void CanComposeSuperWeapon(const std::string& WeaponName);

    // Attack schedule.
    void AttackUpdate(const std::string& WeaponName);
    void createZidan(const std::string& WeaponName, int shootnum, float cd);

    engine::Vec3 playerRight;
    engine::Vec3 playerLeft;
    engine::Vec3 nowplayerdirection;
    float player_speed = 0;
    float playerbase_speed = 0;
    int32_t player_defend = 0;
    int32_t player_recoveryhp = 0;
    int32_t hp = 0;
    bool isdead = false;
    int32_t playermaxhp = 0;
    int32_t playerbasehpmax = 0;
    float playerhpadd = 0;
    float playerspeedadd = 0;
    WeaponSlots NowWeaponDic;
    std::vector<std::string> alreadyexistweaponidlist;
    std::vector<std::pair<std::string, engine::ObjectRef>> AllWeaponEffectObjDic;

    // QA (--invincible): health never drops below 1.
    static bool invincible;

    // The weapons whose projectiles leave one after another (the rest fire all at once), and
    // those that keep an effect object beside the character: their rows of `WeaponTraits`.
    static bool IsBurstWeapon(const std::string& WeaponName);
    static bool HasStandingEffect(const std::string& WeaponName);
    // The interval between the projectiles of one burst attack, in seconds.
    static float BurstInterval(float cd, int shootnum);

private:
    struct Schedule {
        float cd = 0;
        int count = 0;
    };
    Schedule scheduleOf(const std::string& WeaponName) const;
    void startCooldown(const std::string& WeaponName, Schedule schedule);
    // The cooldown callback: one attack of (WeaponName, count, cd), while this player lives.
    std::function<void()> attackCall(const std::string& WeaponName, Schedule schedule);
    // What a burst's timer calls for each shot.
    std::function<void()> burstCall(const std::string& WeaponName);
    // An object of the projectile pool poolName at the character with its weapon behaviour, or
    // null when the pool cannot make one (said once per pool, then skipped).
    engine::GameObject* takeObject(const std::string& poolName, ZiDanBase*& behaviour);
    void releaseProjectile(const std::string& WeaponName, float rotation, bool rotate);
    engine::Routine startingWeapon();

    engine::Animator* animator_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    std::unordered_set<std::string> brokenPools_;  // pools that could not make an object
};
