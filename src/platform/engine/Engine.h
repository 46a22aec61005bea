#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

struct EngineConfig {
    std::string assetsDir = "assets";
    // The size in design pixels the game's UI is laid out for, which the output also has until
    // the backend reports its own. The game gives it; there is no default.
    Vec2 designSize;
};

// Long-lived helpers that belong to one engine (physics world, sprite lists, audio device).
class Service {
public:
    virtual ~Service() = default;
};

// Points of the frame where subsystems do their work (see docs/engine.md for the whole order).
enum class FramePhase {
    FrameStart,   // input events
    FixedStep,    // each fixed step, after every FixedUpdate: physics step, trigger callbacks
    AfterUpdate,  // after every Update, before delayed calls and routines
    FrameEnd,     // after destroy requests were carried out
};

// The running engine: object table, clock, frame loop, delayed calls, routines, scenes.
// One is current at a time (the game's and each test's own).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame (everything but drawing) with the given unscaled frame time.
    void runFrame(float unscaledDeltaTime);

    int addFrameHook(FramePhase phase, std::function<void()> hook);
    void removeFrameHook(int id);
    // Called after a scene was unloaded and before the new one is built.
    int addSceneHook(std::function<void(const std::string& sceneName)> hook);
    void removeSceneHook(int id);

    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            auto s = std::make_unique<T>();
            T* raw = s.get();
            services_.emplace(typeid(T), std::move(s));
            serviceOrder_.push_back(typeid(T));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* findService() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    const EngineConfig& config() const { return config_; }

    // Clock state (read through Time).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixed : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Object table.
    GameObject* createObject(std::string name, GameObject* parent);
    GameObject* lookup(uint32_t index, uint32_t generation) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    void requestDestroy(GameObject* object);
    void markDontDestroyOnLoad(GameObject* object);

    // Scenes.
    void requestSceneLoad(const std::string& name,
                          std::shared_ptr<class AsyncOperation> op = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    // From the request to the start of the next frame the scene on its way out is over: its
    // behaviours get no fixed step, Update, delayed call or routine step, and the physics world
    // (renewed by the load) does not step. What DontDestroyOnLoad keeps goes on.
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Builds the named scene at once (the start scene, tests); asked for during a frame, it
    // completes at the start of the next one.
    void loadSceneNow(const std::string& name);

    // Runs fn, logging a failure as "WHAT: message" instead of letting it escape.
    template <class F>
    bool guarded(const char* what, const Component* where, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            reportFailure(what, where, e.what());
        } catch (...) {
            reportFailure(what, where, "unknown failure");
        }
        return false;
    }
    void reportFailure(const char* what, const Component* where, const char* message);

    // The engine's side of objects, components and behaviours (they call these; game code does
    // not).
    void componentAdded(GameObject& object, Component& component);
    void activateTree(GameObject& object);    // object just became active in the hierarchy
    void deactivateTree(GameObject& object);  // object just became inactive
    void enabledChanged(Component& component);
    void queueCalls(Behaviour& behaviour);
    void adoptRoutine(Behaviour& owner, Routine::Handle handle);
    void stopRoutines(Behaviour& owner);
    void attachRoot(GameObject* object);
    void detachRoot(GameObject* object);
    // Template instantiation: activation of the new tree waits until it is complete.
    void beginConstruction(GameObject& root);
    void endConstruction(GameObject& root);

private:
    static constexpr float kFixed = 0.02f;

    struct RoutineSlot {
        Behaviour* owner;
        Routine::Handle handle;
        bool stopped;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void runHooks(FramePhase phase);
    void runStarts();
    void runFixedStep();
    void runUpdates();
    // True while a scene load is pending and the behaviour's object goes with the scene.
    bool leaving(const Behaviour& b) const;
    void runDelayedCalls();
    void runRoutines();
    void runDestroys();
    void destroyNow(GameObject* object);
    void destroyTree(GameObject* object);
    void performSceneLoad(const std::string& name);
    void buildScene(const std::string& name);
    void compactBehaviours();
    void refreshRunnable(Behaviour& b);
    void forgetBehaviour(Behaviour& b);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);

    // Reused lists for the activation walks, one pair per nesting level (an Awake may activate
    // another tree), so taking an object from a pool or giving it back allocates nothing.
    struct WalkLists {
        std::vector<GameObject*> changed, work;
    };
    class WalkScope {
    public:
        explicit WalkScope(Engine& engine);
        ~WalkScope() { --engine_.walkDepth_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        WalkLists& lists;

    private:
        Engine& engine_;
    };
    WalkLists& takeWalkLists();  // the cleared lists of the current nesting level
    friend class Behaviour;
    friend class Component;

    EngineConfig config_;
    Engine* previous_ = nullptr;

    // Clock.
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;

    // Objects: slot table with generations; slot 0 is never used.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<ObjectRef> destroyQueue_;  // handles: a parent's destroy takes its children
    std::vector<std::unique_ptr<WalkLists>> walkLists_;  // by nesting level; kept, not freed
    std::size_t walkDepth_ = 0;

    // Behaviours in creation order; null where one was destroyed (compacted at frame end).
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> startQueue_;
    static constexpr std::size_t kReservedCallOwners = 4096;
    std::vector<Behaviour*> callOwners_;
    Behaviour* callsBeingRun_ = nullptr;  // whose delayed calls runDelayedCalls is walking
    std::vector<RoutineSlot> routines_;
    Routine::Handle runningRoutine_{};
    bool behavioursDirty_ = false;

    std::vector<Hook> hooks_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneHooks_;
    int nextHookId_ = 1;

    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<class AsyncOperation>> pendingSceneOps_;

    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
};

}  // namespace engine
