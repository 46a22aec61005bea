#pragma once

#include <memory>
#include <string>

#include "foundation/pools/FifoQueue.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

// Idle scene objects made from one template, handed out and taken back instead of being
// created and destroyed. Idle objects wait inactive under the pool's parent node at their last
// position. Every object is a scene object: a scene load may destroy them while they are
// queued, so the queue holds checked handles and passes over dead ones.
class ObjectPool {
public:
    explicit ObjectPool(std::string prefabpath) : Prefabpath(std::move(prefabpath)) {}
    virtual ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Keeps the name and parent node and loads the template Prefabpath + PoolName (none when
    // the file does not exist; a broken file throws engine::Error).
    virtual void Init(const std::string& PoolName, engine::GameObject* Parent);
    // The oldest idle object, or a new one from the template; placed at (pos.x, pos.y, 0) and
    // active. Throws engine::Error when a new one is needed and there is no template.
    virtual engine::GameObject* GetPoolObj(engine::Vec2 pos);
    // Queues the object inactive; one already queued is left alone, and one beyond the capacity
    // (more than MaxCount already queued) is destroyed.
    virtual void Recycle(engine::GameObject* obj);
    virtual void ChangePoolMaxcapacity(int maxnumber);
    // Destroys the idle objects and empties the queue.
    virtual void Destory();

    int MaxCount() const { return m_MaxCount; }
    void setMaxCount(int count) { m_MaxCount = count; }
    const std::shared_ptr<const engine::Prefab>& prefab() const { return m_Prefab; }
    void setPrefab(std::shared_ptr<const engine::Prefab> prefab) { m_Prefab = std::move(prefab); }
    // Idle objects still alive.
    int idleCount();

    FifoQueue<engine::ObjectRef> PoolQueue;
    std::string poolName;
    engine::ObjectRef PoolParent;
    std::string Prefabpath;

protected:
    // Forgets queued objects that were destroyed meanwhile (or are about to be).
    void dropDeadEntries();

    std::shared_ptr<const engine::Prefab> m_Prefab;
    int m_MaxCount = 50;
};
