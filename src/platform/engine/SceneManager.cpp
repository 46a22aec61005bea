/*
 * Forwards scene requests to the current engine; an asynchronous load shares one AsyncOperation
 * between engine and caller, so the caller can poll it.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"

namespace engine {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::current().requestSceneLoad(name, op);
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::current().loadSceneNow(name);
}

std::string SceneManager::activeSceneName() {
    return Engine::current().sceneName();
}

}  // namespace engine
