#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/pools/ObjectPool.h"
#include "foundation/pools/PoolType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

// The pools of the running battle by pool name. A plain singleton, not a scene object: its node
// objects ("PoolManager" with one child per pool kind) and every pooled object belong to the
// scene, so leaving a battle must call ClearPoolData before the scene goes.
class PoolManager {
public:
    static PoolManager& getInstance();
    // Empties the registry and drops the singleton: the next getInstance makes a new, empty one.
    // Idle objects are left to the scene load that follows.
    static void ClearPoolData();

    // The node "PoolManager/EnemyNodeParent" that every enemy object lives under, or null until
    // an enemy pool made it (again, after a scene load took the old one). The battle asks for it
    // to count enemies by area.
    engine::GameObject* EnemyNodeParent() const;

    // An object of the named pool at (pos.x, pos.y, 0), active; the pool is created on first use
    // by kind. Null for a type other than enemy, zidan and reward. Throws engine::Error when the
    // pool has no template.
    engine::GameObject* GetPoolObj(PoolType poolType, const std::string& poolname,
                                   engine::Vec2 pos);
    // Gives the object back to its pool; nothing happens for a pool name never created.
    void RecyclePoolObj(const std::string& poolname, engine::GameObject* obj);
    // Destroys the pool's idle objects; the pool stays registered.
    void ClearPool(const std::string& poolname);

    // The pool of that name, created under the kind's node when new. Null when the name is
    // taken by a pool of another class.
    template <class T>
    T* CreateNewPool(PoolType poolType, const std::string& poolname) {
        engine::GameObject* root = ensureRoot();
        auto it = poolDic.find(poolname);
        if (it != poolDic.end()) return dynamic_cast<T*>(it->second.get());
        auto pool = std::make_unique<T>();
        T* raw = pool.get();
        pool->Init(poolname, kindNode(root, poolType));
        poolDic.emplace(poolname, std::move(pool));
        return raw;
    }

    ObjectPool* findPool(const std::string& poolname) const;

    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> poolDic;
    engine::ObjectRef RootPool;  // the "PoolManager" node; made again if a scene load took it

private:
    engine::GameObject* ensureRoot();
    static engine::GameObject* kindNode(engine::GameObject* root, PoolType poolType);

    static std::unique_ptr<PoolManager> instance_;
};
