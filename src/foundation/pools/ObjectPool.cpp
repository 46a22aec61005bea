/*
 * Hands out objects from a first-in, first-out queue of idle ones and makes a new object only when
 * none is left. Init must run first, since it sets the parent and template that GetPoolObj builds
 * from. An object leaves the queue while in use and returns through Recycle, so the pool keeps no
 * record of objects that are out.
 */
#include "foundation/pools/ObjectPool.h"

#include <algorithm>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"

namespace {

bool usable(const engine::ObjectRef& ref) {
    engine::GameObject* object = ref.get();
    return object && !object->destroyRequested();
}

}  // namespace

ObjectPool::~ObjectPool() = default;

void ObjectPool::Init(const std::string& PoolName, engine::GameObject* Parent) {
    poolName = PoolName;
    PoolParent = Parent;
    // The pool's name is its template's file name.
    engine::AssetName::require(PoolName, "pool");
    m_Prefab = engine::Resources::LoadPrefab(Prefabpath + PoolName);
}

// Weeds dead entries only at the front; those further back wait until they get there.
engine::GameObject* ObjectPool::GetPoolObj(engine::Vec2 pos) {
    while (!PoolQueue.empty() && !usable(PoolQueue.front())) PoolQueue.pop_front();
    engine::GameObject* obj = nullptr;
    if (PoolQueue.empty()) {
        if (!m_Prefab)
            throw engine::Error("pool '" + poolName + "': no template at Resources/" + Prefabpath +
                                poolName + ".json");
        obj = engine::GameObject::Instantiate(*m_Prefab, PoolParent.get());
        // Switched off first so that a new object, like a reused one, is moved while inactive and
        // becomes active at its final position.
        obj->SetActive(false);
    } else {
        obj = PoolQueue.front().get();
        PoolQueue.pop_front();
    }
    obj->transform().setPosition(engine::Vec3(pos.x, pos.y, 0));
    obj->SetActive(true);
    return obj;
}

void ObjectPool::Recycle(engine::GameObject* obj) {
    if (!obj || obj->destroyRequested()) return;
    // Entries of objects destroyed meanwhile only count against the capacity once it is in
    // reach: below it they need no weeding on every return.
    if (static_cast<int>(PoolQueue.size()) > m_MaxCount) dropDeadEntries();
    engine::ObjectRef ref(obj);
    // A second entry for the same object would let two callers receive it at once.
    if (std::find(PoolQueue.begin(), PoolQueue.end(), ref) != PoolQueue.end()) return;
    // With the default of 50, a return that finds 50 queued is still accepted as the 51st; the
    // next one is destroyed.
    if (static_cast<int>(PoolQueue.size()) > m_MaxCount) {
        engine::GameObject::Destroy(obj);
        return;
    }
    PoolQueue.push_back(ref);
    obj->SetActive(false);
}

void ObjectPool::ChangePoolMaxcapacity(int maxnumber) {
    // Lowering the limit trims nothing by itself; it takes effect on later returns.
    m_MaxCount = maxnumber;
}

void ObjectPool::Destory() {
    for (const engine::ObjectRef& ref : PoolQueue)
        if (engine::GameObject* object = ref.get()) engine::GameObject::Destroy(object);
    PoolQueue.clear();
}

int ObjectPool::idleCount() {
    dropDeadEntries();
    return static_cast<int>(PoolQueue.size());
}

void ObjectPool::dropDeadEntries() {
    PoolQueue.erase(std::remove_if(PoolQueue.begin(), PoolQueue.end(),
                                   [](const auto& ref) { return !usable(ref); }),
                    PoolQueue.end());
}
