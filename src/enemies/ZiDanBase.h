#pragma once

#include <string>
#include <vector>

#include "foundation/config/WeaponData.h"
#include "foundation/config/WeaponTraits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

// The base of every weapon object (shots, areas, strikes, effects): one launch's damage, size,
// range and status effects from the weapon's fittings; one hit per enemy per launch; back to
// its pool past its range. Pooled: Init resets a launch.
class ZiDanBase : public engine::Behaviour {
public:
    ~ZiDanBase() override;

    void Awake() override;
    virtual void Init(engine::GameObject* player, const std::string& weaponname,
                      const std::string& weaponpart2name);
    virtual void Init(engine::GameObject* player, const std::string& weaponname);
    virtual void JudgeAttackOutofRange();
    virtual void DestroyRecycle();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static bool WeaponPeijianUseful(const WeaponData& weaponData, int peijian);
    // True when this launch has already hit the enemy of that name.
    bool alreadyHit(const std::string& name) const;
    // A weapon object this one launches ("307_dg", the shells' areas) from its pool, placed
    // exactly at `at`; null, with the reason logged, when the pool cannot give one.
    ZiDanBase* takeSubObject(const std::string& pool, engine::Vec3 at);
    void AllNormalAttackType(engine::Collider2D& enemy);

    engine::ObjectRef Player;
    float poweradd = 1;
    float rangeadd = 1;
    float sizeadd = 1;
    std::string WeaponPoolName;
    int nowattaack = 0;
    bool isbleeding = false;
    bool isdecelerate = false;
    bool isrepel = false;
    bool issuckhp = false;
    bool playeffectsound = true;
    engine::Vec3 zidanlocalscale;
    float attackrange = 6.3f;  // world units from the player; Init sets it from baserange
    // The range before range accessories; a behaviour with another base sets it before Init.
    // Every launch starts its range from here, never from the last launch's.
    float baserange = 6.3f;
    std::vector<std::string> attackenemylist;

    static constexpr float kShotDepth = -5;  // flying shots are drawn in front of the field

private:
    WeaponHit hit_ = WeaponHit::damage;  // the weapon table's rule for this object's pool
};
