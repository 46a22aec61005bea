/*
 * Drives the pool manager by taking, returning and clearing objects, then checks both the scene
 * tree and the pools' own records. All tests share the one manager behind getInstance, so the
 * fixture empties it before and after each of them. Templates are loaded from the prefab fixture
 * folder, and the enemy one carries a probe that records its waking. Destruction takes effect only
 * when a frame runs, so tests that expect an object to be gone hold an ObjectRef and step one
 * frame before looking.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/pools/EnemyPool.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/ZiDanPool.h"
#include "platform/base/Error.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ObjectRef;

namespace {

// Carried by the enemy templates: notes whether its tree was complete when it woke.
class PoolProbe : public engine::Behaviour {
public:
    // Never reset, so a second waking on reuse would show as 2.
    int awakes = 0;
    bool sawBuffnode = false;
    void Awake() override {
        ++awakes;
        // Finds the child only if the children were attached before Awake ran.
        sawBuffnode = gameObject().findChild("buffnode") != nullptr;
    }
};

// Its constructor runs during static initialisation, so the class name is registered before a test
// builds a template that names it.
struct RegisterPoolProbe {
    RegisterPoolProbe() { engine::ComponentRegistry::instance().add<PoolProbe>("PoolProbe"); }
} registerPoolProbe;

class Pools : public testsupport::EngineTest {
protected:
    Pools() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/prefab") {}
    void SetUp() override { PoolManager::ClearPoolData(); }
    // TearDown runs before the fixture is destructed, so the pools let go of their objects while
    // the engine still exists.
    void TearDown() override { PoolManager::ClearPoolData(); }

    // Fetched anew on each call, so no test keeps a reference across ClearPoolData.
    static PoolManager& pools() { return PoolManager::getInstance(); }
    static int rootsNamed(const std::string& name) {
        int n = 0;
        // Roots marked for destruction can still be listed until the frame ends; counting them
        // would report a node that is already on its way out.
        for (GameObject* r : engine::Engine::current().roots())
            if (r->name() == name && !r->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(Pools, TheFirstEnemyPoolMakesTheNodesOnceAndReportsTheEnemyNode) {
    GameObject* a = pools().GetPoolObj(PoolType::enemy, "1001", {3, -2});
    GameObject* b = pools().GetPoolObj(PoolType::enemy, "1002", {0, 0});
    pools().GetPoolObj(PoolType::enemy, "1001", {1, 1});

    GameObject* node = GameObject::Find("PoolManager/EnemyNodeParent");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(rootsNamed("PoolManager"), 1);
    // Two enemy pools share one node, and no node is made ahead of time for the other kinds.
    EXPECT_EQ(node->parent()->childCount(), 1);
    EXPECT_EQ(a->parent(), node);
    EXPECT_EQ(b->parent(), node);
    // The node spawning counts enemies under.
    EXPECT_EQ(pools().EnemyNodeParent(), node);

    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->name(), "1001");
    // The spawn point is two-dimensional; z comes out as 0.
    EXPECT_EQ(a->transform().position(), engine::Vec3(3, -2, 0));
}

TEST_F(Pools, EachKindHasItsFolderAndNode) {
    struct Case {
        PoolType type;
        std::string pool;
        std::string node;
    };
    const Case cases[] = {
        {PoolType::enemy, "1001", "EnemyNodeParent"},
        {PoolType::zidan, "301", "ZiDanNodeParent"},
        {PoolType::reward, std::string(RewardPoolName::TreasureBox), "RewardNodeParent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        GameObject* obj = pools().GetPoolObj(c.type, c.pool, {1, 2});
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name(), c.pool);
        EXPECT_EQ(obj->parent(), GameObject::Find("PoolManager/" + c.node));
    }
    EXPECT_EQ(rootsNamed("PoolManager"), 1);
    // The zidan and reward pools were made later, yet the reported node must still be the enemy
    // one.
    EXPECT_EQ(pools().EnemyNodeParent(), GameObject::Find("PoolManager/EnemyNodeParent"));
}

TEST_F(Pools, AnUnknownTypeGivesNothingAndBuildsNothing) {
    // The cast yields a value that matches no kind; it has to be turned down before a pool is
    // registered or the root node is made.
    EXPECT_EQ(pools().GetPoolObj(static_cast<PoolType>(3), "1001", {0, 0}), nullptr);
    EXPECT_TRUE(pools().poolDic.empty());
    EXPECT_EQ(rootsNamed("PoolManager"), 0);
    EXPECT_EQ(pools().EnemyNodeParent(), nullptr);
}

TEST_F(Pools, APoolWithoutTemplateFailsWhenItHandsOut) {
    try {
        pools().GetPoolObj(PoolType::enemy, "9999", {0, 0});
        FAIL() << "expected an error";
    } catch (const engine::Error& e) {
        // The message must contain the resource path that was tried, so a missing template can be
        // traced.
        EXPECT_NE(std::string(e.what()).find("Prefab/Enemy/9999"), std::string::npos) << e.what();
    }
    EXPECT_NE(pools().findPool("9999"), nullptr);  // registered, still without template
    // The second request meets the pool already registered and must throw again, not return null.
    EXPECT_THROW(pools().GetPoolObj(PoolType::enemy, "9999", {0, 0}), engine::Error);
}

TEST_F(Pools, IdleObjectsWaitInactiveAndComeBackOldestFirst) {
    GameObject* first = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    GameObject* second = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    first->transform().setPosition({4, 5, 0});
    pools().RecyclePoolObj("301", first);
    pools().RecyclePoolObj("301", second);

    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), GameObject::Find("PoolManager/ZiDanNodeParent"));
    // Returning leaves the position alone; only the next hand-out moves the object, here from (4,
    // 5) to (7, 8).
    EXPECT_EQ(first->transform().position(), engine::Vec3(4, 5, 0));

    EXPECT_EQ(pools().GetPoolObj(PoolType::zidan, "301", {7, 8}), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), engine::Vec3(7, 8, 0));
    EXPECT_EQ(pools().GetPoolObj(PoolType::zidan, "301", {0, 0}), second);
}

// Queued twice, one object would be handed to two users at once. After the single entry is taken
// the queue is empty, so the last request has to build another object.
TEST_F(Pools, ReturningAnObjectTwiceQueuesItOnce) {
    GameObject* obj = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    pools().RecyclePoolObj("301", obj);
    pools().RecyclePoolObj("301", obj);

    EXPECT_EQ(pools().findPool("301")->PoolQueue.size(), 1u);
    EXPECT_EQ(pools().GetPoolObj(PoolType::zidan, "301", {0, 0}), obj);
    EXPECT_NE(pools().GetPoolObj(PoolType::zidan, "301", {0, 0}), obj);
}

TEST_F(Pools, BeyondCapacityAReturnedObjectIsDestroyed) {
    struct Case {
        int capacity;  // 0: the default of 50
        // One more than the capacity: with capacity 2, the first three returns are kept and the
        // fourth is destroyed.
        int idleAtMost;
    };
    for (Case c : {Case{0, 51}, Case{2, 3}}) {
        SCOPED_TRACE(c.capacity);
        PoolManager::ClearPoolData();
        std::vector<GameObject*> out;
        // Everything is taken before anything is returned, so each request builds a new object,
        // one more than the pool will keep.
        for (int i = 0; i < c.idleAtMost + 1; ++i)
            out.push_back(pools().GetPoolObj(PoolType::zidan, "301", {0, 0}));
        ObjectPool* pool = pools().findPool("301");
        if (c.capacity) pool->ChangePoolMaxcapacity(c.capacity);
        EXPECT_EQ(pool->MaxCount(), c.capacity ? c.capacity : 50);

        for (GameObject* o : out) pools().RecyclePoolObj("301", o);
        // The last object returned is the one over the limit. It can still be referenced here
        // because its destruction waits for the frame below.
        ObjectRef last(out.back());
        frames(1);

        EXPECT_EQ(pool->idleCount(), c.idleAtMost);
        EXPECT_FALSE(last);
    }
}

TEST_F(Pools, ReturningToAnUnknownPoolLeavesTheObjectAsItIs) {
    GameObject* obj = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    pools().RecyclePoolObj("302", obj);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(pools().findPool("302"), nullptr);
}

TEST_F(Pools, ClearPoolDestroysOnlyTheIdleObjects) {
    GameObject* idle = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    GameObject* busy = pools().GetPoolObj(PoolType::zidan, "301", {0, 0});
    pools().RecyclePoolObj("301", idle);
    // Raw pointers could not tell whether their objects survived; these references turn false once
    // the object is destroyed.
    ObjectRef idleRef(idle), busyRef(busy);

    pools().ClearPool("301");
    // Clearing a name without a pool must pass without an error.
    pools().ClearPool("never made");
    frames(1);

    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(busyRef);
    // Clearing empties the queue but keeps the pool registered.
    ASSERT_NE(pools().findPool("301"), nullptr);
    EXPECT_TRUE(pools().findPool("301")->PoolQueue.empty());
}

TEST_F(Pools, ClearPoolDataGivesAFreshEmptyManager) {
    pools().GetPoolObj(PoolType::enemy, "1001", {0, 0});
    PoolManager::ClearPoolData();

    EXPECT_TRUE(pools().poolDic.empty());
    EXPECT_FALSE(pools().RootPool);
}

TEST_F(Pools, ObjectsDestroyedBehindThePoolsBackAreSkipped) {
    // A scene load takes every pooled object and node with it while the pools still list them.
    GameObject* enemy = pools().GetPoolObj(PoolType::enemy, "1001", {0, 0});
    pools().RecyclePoolObj("1001", enemy);
    ObjectRef old(enemy);
    engine_.loadSceneNow("Battle");
    ASSERT_FALSE(old);

    // The queue still lists the enemy that went with the scene, so the pool must pass over it,
    // build a new one and remake the nodes.
    GameObject* fresh = pools().GetPoolObj(PoolType::enemy, "1001", {2, 2});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->parent(), GameObject::Find("PoolManager/EnemyNodeParent"));
    EXPECT_EQ(rootsNamed("PoolManager"), 1);

    // An idle object destroyed in the same frame it was queued is not handed out either.
    pools().RecyclePoolObj("1001", fresh);
    // No frame runs before the next request, so the object still exists and only its destroy mark
    // tells the pool to skip it. Its address cannot have been reused either, which keeps the
    // pointer comparison valid.
    GameObject::Destroy(fresh);
    EXPECT_NE(pools().GetPoolObj(PoolType::enemy, "1001", {0, 0}), fresh);
}

TEST_F(Pools, APooledObjectWakesOnceWithItsWholeTree) {
    GameObject* enemy = pools().GetPoolObj(PoolType::enemy, "1001", {0, 0});
    auto* probe = enemy->getComponent<PoolProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawBuffnode);

    pools().RecyclePoolObj("1001", enemy);
    // Takes the same object out again; the frame after it gives a late second Awake the chance to
    // show.
    pools().GetPoolObj(PoolType::enemy, "1001", {0, 0});
    frames(1);
    EXPECT_EQ(probe->awakes, 1);
}

}  // namespace

// A pool's name is its template's file name: one that names a file elsewhere makes no pool.
TEST_F(Pools, APoolNameThatIsNoPlainNameIsRefusedAndMakesNoPool) {
    // The first two names lead back to the existing 1001 template, so they must be refused for
    // their form, not for a missing file.
    for (const char* name : {"../Enemy/1001", "../../Prefab/Enemy/1001", "1001/", "10 01", ".."}) {
        SCOPED_TRACE(name);
        try {
            pools().GetPoolObj(PoolType::enemy, name, {0, 0});
            ADD_FAILURE() << "a pool was made";
        } catch (const engine::Error& e) {
            // rfind from position 0 can match only at the start, so this checks the message's
            // prefix.
            EXPECT_EQ(std::string(e.what()).rfind("pool: '", 0), 0u) << e.what();
        }
    }
    // Unlike a plain name without a template, a refused name leaves no pool registered.
    EXPECT_TRUE(pools().poolDic.empty());
}
