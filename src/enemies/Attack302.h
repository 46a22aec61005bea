#pragma once

#include <vector>

#include "enemies/ZiDanBase.h"
#include "platform/engine/ObjectRef.h"

// The soul-chasing missile "302": locks on the nearest enemy, follows it, and hits only that
// one (passing through the others); a target that dies hands the lock to the nearest enemy
// left. With no enemy it flies straight along the stick's side. Recycled 8 from the player.
class Attack302 : public ZiDanBase {
public:
    void Awake() override;
    void Init(engine::GameObject* player, const std::string& weaponname) override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A lock taken while the missile already overlaps its new target counts as a hit too.
    void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }
    void DestroyRecycle() override;

    engine::GameObject* FindAttackAim();
    void FollowEnemy();

    engine::ObjectRef LockEnemyObj;
    bool canfollow = false;
    float rangex = 0;
    float rangey = 0;
    float nowspeed = 7;

private:
    // Reused by every search of every shot of the kind: one list that grows once.
    inline static std::vector<engine::GameObject*> enemies_;
};
