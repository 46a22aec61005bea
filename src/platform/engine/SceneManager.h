#pragma once

#include <memory>
#include <string>

namespace engine {

// Progress of an asynchronous scene load; done on the next frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    void complete() { done_ = true; }

private:
    bool done_ = false;
};

// Scenes are data files under assets/Scenes. Loading one destroys every object not kept by
// DontDestroyOnLoad and builds the new scene's objects.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void LoadScene(const std::string& name);  // at once; during a frame, at the next one
    static std::string activeSceneName();
};

}  // namespace engine
