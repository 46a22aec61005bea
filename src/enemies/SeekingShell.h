#pragma once

#include <string>
#include <vector>

#include "enemies/ZiDanBase.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"

// A shell thrown at a random visible enemy: it flies to where that enemy stood at launch and
// breaks there into an area, the sub-object of its weapon's row in the weapon table (freezing
// for "314", poison for "318"). With no enemy in view it flies off in a random direction,
// speeding up, and breaks past its range from where the player stood. It hits what it passes
// on the way with its weapon's numbers.
class SeekingShell : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void FixedUpdate() override;
    void DestroyRecycle() override;

    engine::GameObject* FindAim();
    bool JudgeEnemyCanattack(const engine::GameObject& enemy) const;
    void AttackToAim();
    void NotFindAinAttack();
    void Recieveattackrange();

    bool canbroke = false;
    engine::Vec3 shootpos;
    float a = 0;
    bool canfollow = false;
    engine::Rng randomintobject;
    engine::ObjectRef LockEnemyObj;
    engine::Vec3 targetpos;
    float nowspeed = 6;

protected:
    // owner: the weapon whose numbers the shell and its area take.
    explicit SeekingShell(const char* owner);

private:
    void breakOpen();

    const char* owner_;
    std::string area_;  // the pool of the area it leaves
    // Whether this launch found an enemy. The shell keeps flying to the aimed point even when
    // that enemy is destroyed in flight (an elite or boss killed by another weapon).
    bool aimed_ = false;
    // Reused by every search of every shot of the kind: one list that grows once.
    inline static std::vector<engine::GameObject*> enemies_;
};
