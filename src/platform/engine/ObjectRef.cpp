/*
 * Turns an object into an index and generation pair and looks it up afresh in the current engine
 * on each get().
 */
#include "platform/engine/ObjectRef.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

ObjectRef::ObjectRef(const GameObject* object) {
    if (object) {
        index_ = object->handleIndex();
        generation_ = object->handleGeneration();
    }
}

GameObject* ObjectRef::get() const {
    // An empty handle needs no engine.
    if (generation_ == 0) return nullptr;
    Engine* e = Engine::currentOrNull();
    return e ? e->lookup(index_, generation_) : nullptr;
}

}  // namespace engine
