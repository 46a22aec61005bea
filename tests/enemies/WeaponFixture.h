#pragma once

#include <memory>
#include <string>

#include "BattleFixture.h"
#include "arsenal/YaoGan.h"
#include "enemies/EnemyBase.h"
#include "enemies/ZiDanBase.h"
#include "foundation/pools/ZiDanPool.h"
#include "foundation/timers/TimerManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefab.h"

namespace enemytest {

// A weapon object that does nothing: the starting weapon's pool hands these out, so that the
// weapon under test is the only one that hits.
class QuietShot : public ZiDanBase {
public:
    void Init(engine::GameObject* player, const std::string& /*weaponname*/) override {
        Player = player;
    }
};

// A battle for weapon objects: the real templates and pools, the stick relay (pointed by each
// test), enemies that stand still, and a starting weapon that never hits.
class WeaponTest : public BattleTest {
protected:
    // quietStart false: the starting weapon fires for real.
    explicit WeaponTest(bool quietStart = true) {
        if (quietStart) {
            engine::ComponentRegistry::instance().add<QuietShot>("QuietShot");
            auto pool = std::make_unique<ZiDanPool>();
            pool->poolName = "305";
            pool->setPrefab(engine::Prefab::fromText(
                R"({"name": "quiet", "components": [{"type": "QuietShot"}]})", "quiet"));
            PoolManager::getInstance().poolDic["305"] = std::move(pool);
        }
        engine::GameObject::Create("TimerManager")->addComponent<TimerManager>();
        stick = engine::GameObject::Create("Stick")->addComponent<YaoGan>();
        PlayerControl::invincible = true;
        frames(1);
    }
    ~WeaponTest() override { PlayerControl::invincible = false; }

    // An enemy that stands where it is put, with that much health.
    EnemyBase* still(const std::string& id, float x, float y, int hp = 100000) {
        EnemyBase* e = spawn(id, x, y);
        e->nowspeed = e->initspeed = 0;
        e->Hp(hp);
        return e;
    }
    // A weapon object from its pool at the player, launched as the schedule launches it.
    template <class T = ZiDanBase>
    T* launch(const std::string& pool) {
        engine::GameObject* o =
            PoolManager::getInstance().GetPoolObj(PoolType::zidan, pool, engine::Vec2(0, 0));
        auto* behaviour = o->getComponent<T>();
        behaviour->Init(player, pool);
        return behaviour;
    }
    static bool active(const engine::Behaviour* b) { return b->gameObject().activeSelf(); }
    // Frames until the object goes back to its pool (at most `limit`); the frames it took.
    int untilRecycled(const engine::Behaviour* b, int limit = 1200) {
        int n = 0;
        while (active(b) && n < limit) frames(1), ++n;
        return n;
    }

    YaoGan* stick = nullptr;
};

}  // namespace enemytest
