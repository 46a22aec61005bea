#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arsenal/AttackSchedule.h"
#include "arsenal/Weapon.h"
#include "arsenal/WeaponInventory.h"
#include "arsenal/WeaponSlots.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponPartAttribute.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

// The player's character: statistics, movement and death; its weapons are its inventory, their
// firing its attack schedule. On the object named "Player".
class PlayerControl : public engine::Behaviour {
public:
    static PlayerControl* Instance() { return engine::LiveInstance<PlayerControl>::get(); }
    // The character on the object named "Player", as the screens find it; null when none.
    static engine::Ref<PlayerControl> find();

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

    // The weapons, and their firing. Declared before the names below that stand for them.
    WeaponInventory inventory;
    AttackSchedule attacks{*this, inventory};

    // What the screens, the projectiles and the commands ask of the character's weapons. A
    // weapon added starts firing; composing one stops the base weapon and starts its super
    // weapon in its slot; a cdreduce or number accessory refreshes the weapon's cooldown; a
    // part also strengthens the character.
    WeaponSlots& GetNowWeapon() { return inventory.NowWeaponDic; }
    void AddWeapon(const std::string& WeaponName, bool IsSuperWeapon, const Weapon* superweapon);
    void AddPeijian(const std::string& WeaponName, Peijian peijianname);
    void AddWeaponPartAttribute(const std::string& WeaponName,
                                WeaponPartAttribute weaponPartAttribute, int weaponPartID);
    void CanComposeSuperWeapon(const std::string& WeaponName);
    int GetPeijianLv(const std::string& WeaponName, Peijian peijianname) const {
        return inventory.GetPeijianLv(WeaponName, peijianname);
    }
    int GetPartLv(const std::string& WeaponName, WeaponPartAttribute attribute) const {
        return inventory.GetPartLv(WeaponName, attribute);
    }
    bool WeaponPeijianUseful(const std::string& weaponname, int peijian) const {
        return inventory.WeaponPeijianUseful(weaponname, peijian);
    }
    std::string GetLevelSuperWeaponid(const std::string& WeaponName) const {
        return inventory.GetLevelSuperWeaponid(WeaponName);
    }
    bool HasSuperWeapon(const std::string& WeaponName) const {
        return inventory.HasSuperWeapon(WeaponName);
    }
    WeaponSlots& NowWeaponDic = inventory.NowWeaponDic;
    std::vector<std::string>& alreadyexistweaponidlist = inventory.alreadyexistweaponidlist;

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

    // QA (--invincible): health never drops below 1.
    static bool invincible;

private:
    engine::Routine startingWeapon();
    // What a part gives the character, by its StrengthenType.
    void strengthen(int weaponPartID);

    engine::Animator* animator_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
};
