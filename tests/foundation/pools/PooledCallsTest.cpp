#include <string>

#include <gtest/gtest.h>

#include "foundation/pools/EnemyPool.h"
#include "foundation/pools/PoolManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;

namespace {

// An enemy in the shape the game's have: a knock-back makes it pass through the crowd until
// "resumereple" makes it solid again; a bleed ticks until it finds its enemy dead.
class KnockBackEnemy : public engine::Behaviour {
public:
    bool dead = false;
    int bleedTicks = 0;
    int foundDead = 0;

    KnockBackEnemy() {
        registerOperation("resumereple", &KnockBackEnemy::resumereple);
        registerOperation("bleed", &KnockBackEnemy::bleed);
    }
    Collider2D& collider() const { return *gameObject().getComponent<Collider2D>(); }

    void knockBack(float seconds) {
        collider().setIsTrigger(true);
        Invoke("resumereple", seconds);
    }
    void resumereple() { collider().setIsTrigger(false); }
    void bleed() {
        if (dead) {
            ++foundDead;
            CancelInvoke("bleed");
            return;
        }
        ++bleedTicks;
    }
    void die() {
        dead = true;
        PoolManager::getInstance().RecyclePoolObj(gameObject().name(), &gameObject());
    }
};

constexpr const char* kPool = "7001";
constexpr const char* kTemplate = R"({"name": "7001", "tag": "Enemy",
 "components": [{"type": "Rigidbody2D", "fixedRotation": true, "linearDrag": 5},
                {"type": "Collider2D", "shape": "circle", "radius": 0.5},
                {"type": "KnockBackEnemy"}]})";

class PooledCalls : public testsupport::EngineTest {
protected:
    PooledCalls() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/prefab") {
        engine::registerPhysicsComponents();
        engine::ComponentRegistry::instance().add<KnockBackEnemy>("KnockBackEnemy");
    }
    void SetUp() override {
        PoolManager::ClearPoolData();
        auto* pool = PoolManager::getInstance().CreateNewPool<EnemyPool>(PoolType::enemy, kPool);
        pool->setPrefab(engine::Prefab::fromText(kTemplate, "pooled enemy"));
    }
    void TearDown() override { PoolManager::ClearPoolData(); }

    static KnockBackEnemy* spawn(Vec2 at) {
        GameObject* o = PoolManager::getInstance().GetPoolObj(PoolType::enemy, kPool, at);
        auto* e = o->getComponent<KnockBackEnemy>();
        e->dead = false;
        return e;
    }
    static Vec2 at(const KnockBackEnemy* e) { return e->transform().position().xy(); }
    void steps(int n) { frames(n, engine::Time::fixedDeltaTime()); }
};

TEST_F(PooledCalls, AKnockedBackEnemyKilledInFlightComesBackFromItsPoolSolid) {
    KnockBackEnemy* enemy = spawn({0, 0});
    KnockBackEnemy* neighbour = spawn({5, 0});
    steps(1);
    enemy->knockBack(0.5f);
    steps(5);
    enemy->die();  // back in the pool, inactive, with "resumereple" pending
    ASSERT_FALSE(enemy->gameObject().activeInHierarchy());
    EXPECT_TRUE(enemy->collider().isTrigger());

    steps(25);  // the call comes due while the enemy waits in the pool
    EXPECT_FALSE(enemy->gameObject().activeInHierarchy());
    EXPECT_FALSE(enemy->collider().isTrigger());
    EXPECT_FALSE(enemy->IsInvoking("resumereple"));

    // Handed out again into the crowd: it is solid and pushes its neighbour away.
    neighbour->transform().setPosition({0.6f, 0, 0});
    KnockBackEnemy* again = spawn({0, 0});
    ASSERT_EQ(again, enemy);
    steps(30);
    EXPECT_GT(at(neighbour).x - at(enemy).x, 0.9f);
}

TEST_F(PooledCalls, ABleedTickEndsItselfWhenItFindsItsEnemyDeadInThePool) {
    KnockBackEnemy* enemy = spawn({0, 0});
    enemy->InvokeRepeating("bleed", 0.2f, 0.2f);
    steps(25);  // 0.5 s: ticks at 0.2 and 0.4
    EXPECT_EQ(enemy->bleedTicks, 2);

    enemy->die();
    steps(10);  // the tick at 0.6 runs in the pool, sees the death and stops
    EXPECT_EQ(enemy->foundDead, 1);
    EXPECT_FALSE(enemy->IsInvoking("bleed"));

    ASSERT_EQ(spawn({0, 0}), enemy);
    steps(50);
    EXPECT_EQ(enemy->bleedTicks, 2);
    EXPECT_EQ(enemy->foundDead, 1);
}

}  // namespace
