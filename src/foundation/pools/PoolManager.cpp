/*
 * Routes requests to pools by name. The first GetPoolObj for a name creates its pool, the kind
 * choosing the class and the parent node; RecyclePoolObj and ClearPool only look the name up and
 * never create one. The root and kind nodes belong to the scene, so they are found or rebuilt on
 * demand instead of being assumed to exist.
 */
#include "foundation/pools/PoolManager.h"

#include "foundation/pools/EnemyPool.h"
#include "foundation/pools/RewardPool.h"
#include "foundation/pools/ZiDanPool.h"

std::unique_ptr<PoolManager> PoolManager::instance_;

PoolManager& PoolManager::getInstance() {
    if (!instance_) instance_ = std::make_unique<PoolManager>();
    return *instance_;
}

void PoolManager::ClearPoolData() {
    // References and pool pointers obtained earlier dangle after this, so callers should fetch the
    // manager again through getInstance.
    instance_.reset();
}

engine::GameObject* PoolManager::GetPoolObj(PoolType poolType, const std::string& poolname,
                                            engine::Vec2 pos) {
    ObjectPool* pool = findPool(poolname);
    if (!pool) {
        // The kind picks a class only while the name is new. A later call with another kind still
        // gets the existing pool.
        switch (poolType) {
            case PoolType::reward:
                pool = CreateNewPool<RewardPool>(poolType, poolname);
                break;
            case PoolType::zidan:
                pool = CreateNewPool<ZiDanPool>(poolType, poolname);
                break;
            case PoolType::enemy:
                pool = CreateNewPool<EnemyPool>(poolType, poolname);
                break;
            default:
                return nullptr;
        }
    } else if (!pool->PoolParent) {
        // A scene load destroyed the nodes under a live pool: new objects go under fresh ones.
        pool->PoolParent = kindNode(ensureRoot(), poolType);
    }
    // A pool whose template is missing is already registered when this throws, so later requests
    // for that name find it and throw again.
    return pool->GetPoolObj(pos);
}

void PoolManager::RecyclePoolObj(const std::string& poolname, engine::GameObject* obj) {
    if (ObjectPool* pool = findPool(poolname)) pool->Recycle(obj);
}

void PoolManager::ClearPool(const std::string& poolname) {
    if (ObjectPool* pool = findPool(poolname)) pool->Destory();
}

engine::GameObject* PoolManager::EnemyNodeParent() const {
    engine::GameObject* root = RootPool.get();
    // A root already marked for destruction counts as gone, as in ensureRoot. This lookup never
    // creates nodes.
    if (!root || root->destroyRequested()) return nullptr;
    return root->findChild(PoolTypeNodePrarentName::forType(PoolType::enemy));
}

ObjectPool* PoolManager::findPool(const std::string& poolname) const {
    auto it = poolDic.find(poolname);
    // The map owns the pool; the pointer stays good while its entry exists, even when other pools
    // are added.
    return it == poolDic.end() ? nullptr : it->second.get();
}

engine::GameObject* PoolManager::ensureRoot() {
    engine::GameObject* root = RootPool.get();
    if (!root || root->destroyRequested()) {
        root = engine::GameObject::Create("PoolManager");
        RootPool = root;
    }
    return root;
}

engine::GameObject* PoolManager::kindNode(engine::GameObject* root, PoolType poolType) {
    std::string name(PoolTypeNodePrarentName::forType(poolType));
    // All pools of one kind share a node: two reward pools both put their objects under
    // "RewardNodeParent".
    if (engine::GameObject* node = root->findChild(name)) return node;
    return engine::GameObject::Create(name, root);
}
