/*
 * Drives the game frame by frame and owns the slot table through which handles find their objects.
 * runFrame fixes the order: a pending scene load, input hooks, Starts, fixed steps, Updates,
 * delayed calls, routines and finally the queued destroys. Callbacks may create, disable or
 * destroy things while a list is being walked, so the lists are walked by index, removed entries
 * become null or stopped, and compaction waits until the walk is over. Activation and destruction
 * change flags across a whole subtree before calling into components, and those calls go through
 * guarded() so that an exception is logged and the frame continues.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Generations count across every engine of the process, so that a handle kept from an earlier
// engine (tests make many) can never name an object of a later one.
uint32_t g_lastGeneration = 0;
}  // namespace

// Remembers the engine that was current, so the destructor can make it current again; nested
// engines must therefore end in reverse order of creation.
Engine::Engine(EngineConfig config) : config_(std::move(config)), previous_(g_current) {
    if (!(config_.designSize.x >= 1 && config_.designSize.y >= 1))
        throw Error("engine: EngineConfig::designSize was not given (the game's design size)");
    objects_.emplace_back();  // slot 0 stays empty: generation 0 never names an object
    generations_.push_back(0);
    // Room for a crowd's pending delayed calls (every enemy bleeding or slowed at once), so
    // that the list does not grow in the middle of a battle.
    callOwners_.reserve(kReservedCallOwners);
    g_current = this;
}

Engine::~Engine() {
    // Everything goes, survivors included; OnDestroy runs so listeners unregister.
    while (!roots_.empty()) destroyNow(roots_.back());
    // Services go after the objects, whose OnDestroy may still use them, and newest first:
    // service() records a service once its constructor has returned, so one that asked for another
    // while being built is destroyed before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    g_current = previous_;
}

Engine& Engine::current() {
    // The assert vanishes in NDEBUG builds, so callers must know an engine exists; currentOrNull()
    // serves those that do not.
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::setTimeScale(float scale) {
    // A negative scale counts as 0, which stops game time while unscaled time goes on.
    timeScale_ = std::max(0.0f, scale);
}

// ---- hooks ------------------------------------------------------------------------------

int Engine::addFrameHook(FramePhase phase, std::function<void()> hook) {
    // Frame hooks and scene hooks draw ids from the same counter, so an id is unique across both
    // lists.
    int id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void Engine::removeFrameHook(int id) {
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
        hooks_.end());
}

int Engine::addSceneHook(std::function<void(const std::string&)> hook) {
    int id = nextHookId_++;
    sceneHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::removeSceneHook(int id) {
    sceneHooks_.erase(std::remove_if(sceneHooks_.begin(), sceneHooks_.end(),
                                     [id](const auto& h) { return h.first == id; }),
                      sceneHooks_.end());
}

void Engine::runHooks(FramePhase phase) {
    // The size is read again on each pass, so a hook added for this phase by another hook already
    // runs in this round.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        auto fn = hooks_[i].fn;  // a hook may add or remove hooks
        guarded("frame hook", nullptr, fn);
    }
}

void Engine::reportFailure(const char* what, const Component* where, const char* message) {
    std::string text;
    if (where) {
        // A failing Update of class Foo on object Bar reads "Foo.Update on 'Bar': message".
        text = where->typeName() + "." + what;
        if (where->gameObject_) text += " on '" + where->gameObject_->name() + "'";
    } else {
        text = what;
    }
    LogError(text + ": " + message);
}

// ---- frame ------------------------------------------------------------------------------

void Engine::runFrame(float unscaledDeltaTime) {
    Engine* saved = g_current;
    g_current = this;

    inFrame_ = true;
    ++frameCount_;
    // A negative frame time becomes 0, so neither clock runs backwards.
    unscaledDeltaTime_ = std::max(0.0f, unscaledDeltaTime);
    unscaledTime_ += unscaledDeltaTime_;

    if (!pendingScene_.empty()) {
        // The name is emptied before the load, so leaving() no longer holds back behaviours, and a
        // load requested by the new scene's callbacks stays pending for the next frame.
        std::string name = std::exchange(pendingScene_, {});
        performSceneLoad(name);
    }

    runHooks(FramePhase::FrameStart);
    // Game time is measured after the frame's input: a pause it brings (a key, the window
    // losing the focus) already holds this frame.
    deltaTime_ = std::min(unscaledDeltaTime_, 1.0f / 3.0f) * timeScale_;
    // Only a third of a second of a long frame counts as game time: a 2 s stall at scale 1 adds
    // about 0.333 s here, though unscaledTime_ took the full 2 s.
    time_ += deltaTime_;
    // What the scene load or the input hooks created gets its Start before its first FixedUpdate.
    runStarts();
    // Runs as many whole steps as game time has covered and leaves the rest for later frames: from
    // 0 to 0.05 s there are two steps, ending at 0.04. The small tolerance keeps rounding from
    // delaying a step that is exactly due.
    while (fixedTime_ + kFixed <= time_ + 1e-9) {
        fixedTime_ += kFixed;
        // While this is set, deltaTime() answers with the fixed step length instead of the
        // frame's.
        inFixedStep_ = true;
        runFixedStep();
        inFixedStep_ = false;
        runStarts();
    }
    runStarts();
    runUpdates();
    runHooks(FramePhase::AfterUpdate);
    runDelayedCalls();
    runRoutines();
    // Requested destroys wait until here, so objects stay valid through the updates, calls and
    // routines above. Compaction follows because destroying leaves null entries in behaviours_.
    runDestroys();
    compactBehaviours();
    runHooks(FramePhase::FrameEnd);

    inFrame_ = false;
    g_current = saved;
}

void Engine::runStarts() {
    while (!startQueue_.empty()) {
        std::vector<Behaviour*> queue;
        // Taking the whole queue lets a Start queue further behaviours without disturbing this
        // walk; the outer loop then starts those in the same call.
        queue.swap(startQueue_);
        for (Behaviour* b : queue) {
            if (!b) continue;
            // Cleared before the checks, so a behaviour skipped because it is disabled or inactive
            // can be queued again by enabledChanged or activateTree.
            b->startQueued_ = false;
            if (b->destroyed_ || b->started_ || !b->isActiveAndEnabled()) continue;
            // Set before the call, so Start runs only once even if it throws, and the behaviour
            // gets its updates afterwards.
            b->started_ = true;
            refreshRunnable(*b);
            guarded("Start", b, [b] { b->Start(); });
        }
    }
}

void Engine::runFixedStep() {
    // The count is fixed up front, so behaviours created during the step are left out. Indices
    // stay valid because new entries go to the end and destroyed ones turn null in place.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->runnable_ && !leaving(*b)) guarded("FixedUpdate", b, [b] { b->FixedUpdate(); });
    }
    // The physics world is the scene's: one on its way out no longer steps (no more hits).
    if (pendingScene_.empty()) runHooks(FramePhase::FixedStep);
}

void Engine::runUpdates() {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // The flag is read when the behaviour's turn comes, so one disabled by an earlier Update
        // in this frame is already skipped.
        if (b && b->runnable_ && !leaving(*b)) guarded("Update", b, [b] { b->Update(); });
    }
}

bool Engine::leaving(const Behaviour& b) const {
    if (pendingScene_.empty() || !b.gameObject_) return false;
    // Only the root carries the keep mark, so the walk goes to the top: a child of a kept root
    // stays, whatever its depth.
    const GameObject* root = b.gameObject_;
    while (root->parent_) root = root->parent_;
    return !root->dontDestroyOnLoad_;
}

void Engine::runDelayedCalls() {
    for (std::size_t i = 0; i < callOwners_.size(); ++i) {
        Behaviour* owner = callOwners_[i];
        if (!owner || owner->destroyed_ || leaving(*owner)) continue;
        callsBeingRun_ = owner;
        for (std::size_t k = 0; k < owner->calls_.size(); ++k) {
            // Limits one call to 1000 runs per frame, so a tiny period cannot hold up the frame
            // for long.
            int guard = 0;
            // A repeating call whose period is shorter than the frame catches up.
            while (k < owner->calls_.size() && owner->calls_[k].live &&
                   owner->calls_[k].due <= time_ && guard++ < 1000) {
                // Calls keep coming while the object is inactive (a pooled enemy's pending call
                // still finds it in its pool); only CancelInvoke or destruction ends them.
                Behaviour::PendingCall& c = owner->calls_[k];
                // Copied out because the operation may add calls and move the storage that c
                // refers to.
                uint32_t op = c.op;
                if (c.repeating) {
                    // The next due time builds on the last one, not on the clock, so the rhythm
                    // does not drift. With period 0.1, due 1.0 and time 1.25, the call runs three
                    // times and is next due at 1.3. A period of zero or less moves just past the
                    // present, giving at most one run per frame.
                    c.due = c.period > 0 ? c.due + c.period : time_ + 1e-6;
                } else {
                    c.live = false;
                }
                // Sharing ownership keeps the function and its name alive while it runs, even if
                // the behaviour drops or replaces the operation meanwhile.
                std::shared_ptr<const Behaviour::Operation> held = owner->operations_[op];
                guarded(held->name.c_str(), owner, held->fn);
                if (owner->destroyed_) break;
            }
            if (owner->destroyed_) break;
        }
        callsBeingRun_ = nullptr;
        // Ended calls are dropped only after the walk over them. An owner with none left gives up
        // its entry, and clearing the flag lets queueCalls list it again.
        if (!owner->destroyed_) {
            owner->dropEndedCalls();
            if (owner->calls_.empty()) {
                owner->callsQueued_ = false;
                callOwners_[i] = nullptr;
            }
        }
    }
    callOwners_.erase(std::remove(callOwners_.begin(), callOwners_.end(), nullptr),
                      callOwners_.end());
}

void Engine::queueCalls(Behaviour& behaviour) {
    // The flag keeps a behaviour in the list at most once, however many calls it has pending.
    if (behaviour.callsQueued_) return;
    behaviour.callsQueued_ = true;
    callOwners_.push_back(&behaviour);
}

void Engine::runRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        Routine::Handle h = routines_[i].handle;
        auto& p = h.promise();
        // Both conditions must hold: the wake frame and the wake time, measured on the game clock
        // or the unscaled one. A wait on unscaled time therefore ends even while the time scale is
        // 0.
        if (frameCount_ < p.wakeFrame) continue;
        if ((p.scaled ? time_ : unscaledTime_) < p.wakeTime) continue;
        Behaviour* owner = routines_[i].owner;
        if (leaving(*owner)) continue;
        // Tells stopRoutines which coroutine is executing. A coroutine may be destroyed only while
        // suspended, so one stopped during its own step is merely marked, and its frame is
        // destroyed below once resume() returns.
        runningRoutine_ = h;
        h.resume();
        runningRoutine_ = {};
        RoutineSlot& slot = routines_[i];  // the vector may have grown during the step
        if (h.done() || slot.stopped) {
            if (h.done() && h.promise().error) {
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& e) {
                    reportFailure("routine", owner, e.what());
                } catch (...) {
                    reportFailure("routine", owner, "unknown failure");
                }
            }
            // If stopRoutines marked the slot during the step, it has already reset the owner's
            // count, so subtracting again would make the count wrong.
            if (!slot.stopped) {
                slot.stopped = true;
                --owner->routineCount_;
            }
            h.destroy();
            slot.handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineSlot& s) { return s.stopped && !s.handle; }),
                    routines_.end());
}

void Engine::adoptRoutine(Behaviour& owner, Routine::Handle h) {
    // Takes ownership of the handle: it is either stored for runRoutines or destroyed here. A
    // routine that finished already, or whose owner is inactive or destroyed, is not kept, but an
    // exception it ended with is still logged.
    if (h.done() || !owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        if (h.done() && h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                reportFailure("routine", &owner, e.what());
            } catch (...) {
                reportFailure("routine", &owner, "unknown failure");
            }
        }
        h.destroy();
        return;
    }
    routines_.push_back(RoutineSlot{&owner, h, false});
    ++owner.routineCount_;
}

void Engine::stopRoutines(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& slot : routines_) {
        if (slot.owner != &owner || slot.stopped) continue;
        // Slots are marked and not erased, since runRoutines may be walking the vector; it removes
        // them at the end of its pass.
        slot.stopped = true;
        if (slot.handle && slot.handle != runningRoutine_) {
            slot.handle.destroy();
            slot.handle = {};
        }
    }
    owner.routineCount_ = 0;
}

// ---- objects ----------------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    uint32_t index;
    // A freed slot is reused before the table grows; its new generation tells the new object from
    // handles to the old one.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
        generations_.push_back(0);
    }
    uint32_t generation = ++g_lastGeneration;
    // When the counter wraps around, 0 is skipped because it marks an empty slot.
    if (generation == 0) generation = ++g_lastGeneration;
    generations_[index] = generation;
    objects_[index].reset(new GameObject(std::move(name), index, generation));
    GameObject* o = objects_[index].get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // Under an inactive or unfinished parent the child starts inactive and waits for
        // activation to reach it.
        o->activeInHierarchy_ = parent->activeInHierarchy_ && !parent->building_;
    } else {
        roots_.push_back(o);
        o->activeInHierarchy_ = true;
    }
    return o;
}

GameObject* Engine::lookup(uint32_t index, uint32_t generation) const {
    // A freed slot has generation 0 and a null object, so even a handle with generation 0 gets
    // null.
    if (index >= objects_.size() || generations_[index] != generation) return nullptr;
    return objects_[index].get();
}

void Engine::attachRoot(GameObject* object) {
    roots_.push_back(object);
}

void Engine::detachRoot(GameObject* object) {
    // From the back: what goes is mostly what came last.
    auto it = std::find(roots_.rbegin(), roots_.rend(), object);
    // A reverse iterator's base() points one element past the one it names, so it is advanced
    // first to erase the right one.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Engine::markDontDestroyOnLoad(GameObject* object) {
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    // Marking the root keeps the whole tree, as scene loads and leaving() look only at roots.
    root->dontDestroyOnLoad_ = true;
}

void Engine::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents are listed before their children, an order destroyNow relies on when it frees the
    // list backwards.
    out.push_back(&object);
    for (GameObject* c : object.children_) collectSubtree(*c, out);
}

void Engine::refreshRunnable(Behaviour& b) {
    // The frame loops read this cached result, so it must be refreshed whenever one of these
    // inputs changes.
    b.runnable_ = !b.destroyed_ && b.started_ && b.enabled() && b.gameObject_ &&
                  b.gameObject_->activeInHierarchy_;
}

void Engine::componentAdded(GameObject& object, Component& component) {
    component.typeName_ = ComponentRegistry::instance().nameOf(typeid(component));
    auto* b = component.asBehaviour();
    if (b) {
        b->slot_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
    }
    // On an inactive object nothing is called yet; activateTree does the enabling and the Awake
    // later.
    if (!object.activeInHierarchy_) return;
    if (!b) {
        if (component.enabled()) guarded("onEnable", &component, [&] { component.setLive(true); });
        return;
    }
    b->awoken_ = true;
    guarded("Awake", b, [b] { b->Awake(); });
    // All of this is checked after Awake, which may have disabled the behaviour, deactivated its
    // object, or caused it to be queued already.
    if (!b->destroyed_ && b->enabled() && !b->startQueued_ && object.activeInHierarchy_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

void Engine::enabledChanged(Component& component) {
    GameObject& object = component.gameObject();
    if (auto* b = component.asBehaviour()) {
        // A behaviour that has not had its Awake is not queued here; that happens right after
        // Awake runs.
        if (b->enabled() && object.activeInHierarchy_ && b->awoken_ && !b->started_ &&
            !b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(b);
        }
        refreshRunnable(*b);
        return;
    }
    if (object.activeInHierarchy_) {
        bool on = component.enabled();
        guarded(on ? "onEnable" : "onDisable", &component, [&] { component.setLive(on); });
    }
}

Engine::WalkLists& Engine::takeWalkLists() {
    // The lists are held by pointer, so growing this vector in a nested walk leaves the references
    // of the outer walks valid.
    if (walkDepth_ == walkLists_.size()) walkLists_.push_back(std::make_unique<WalkLists>());
    WalkLists& lists = *walkLists_[walkDepth_];
    lists.changed.clear();
    lists.work.clear();
    return lists;
}

Engine::WalkScope::WalkScope(Engine& engine) : lists(engine.takeWalkLists()), engine_(engine) {
    // Raised only after the lists were taken, so a walk started inside this one gets the next
    // pair.
    ++engine_.walkDepth_;
}

void Engine::activateTree(GameObject& object) {
    // Flags first, for the whole subtree, so that callbacks see a consistent hierarchy.
    WalkScope scope(*this);
    std::vector<GameObject*>& changed = scope.lists.changed;
    std::vector<GameObject*>& work = scope.lists.work;
    work.push_back(&object);
    while (!work.empty()) {
        GameObject* o = work.back();
        work.pop_back();
        // The starting object is exempt, since the caller has decided on it. Below it, a child
        // that is switched off, under construction or about to be destroyed keeps its whole
        // subtree inactive.
        if (o != &object && (!o->activeSelf_ || o->building_ || o->destroyRequested_)) continue;
        if (o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = true;
        changed.push_back(o);
        // Pushed in reverse, so that the stack hands children back in their own order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) work.push_back(*it);
    }
    // Built-in components first (bodies, sprites), so that Awake finds them working.
    for (GameObject* o : changed) {
        for (auto& c : o->components_) {
            if (c->asBehaviour() || !c->enabled()) continue;
            Component* comp = c.get();
            guarded("onEnable", comp, [comp] { comp->setLive(true); });
        }
    }
    for (GameObject* o : changed) {
        ObjectRef ref(o);
        // Walked by index because an Awake may add components to this object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = o->components_[i]->asBehaviour();
            if (!b) continue;
            if (!o->activeInHierarchy_) break;  // an earlier Awake deactivated it
            if (!b->awoken_) {
                b->awoken_ = true;
                guarded("Awake", b, [b] { b->Awake(); });
                // Awake may have destroyed the object or deactivated it, and then its remaining
                // components must not be touched.
                if (!ref.get() || !o->activeInHierarchy_) break;
            }
            if (b->enabled() && !b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                startQueue_.push_back(b);
            }
            // A behaviour that started in an earlier activation becomes runnable again here,
            // without a second Start.
            refreshRunnable(*b);
        }
    }
}

void Engine::deactivateTree(GameObject& object) {
    WalkScope scope(*this);
    std::vector<GameObject*>& changed = scope.lists.changed;
    std::vector<GameObject*>& work = scope.lists.work;
    work.push_back(&object);
    while (!work.empty()) {
        GameObject* o = work.back();
        work.pop_back();
        // Below an inactive object everything is inactive already, so the walk stops there.
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        changed.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) work.push_back(*it);
    }
    for (GameObject* o : changed) {
        for (auto& c : o->components_) {
            Component* comp = c.get();
            if (auto* b = comp->asBehaviour()) {
                // Routines end for good when their object is deactivated, and activating it again
                // does not resume them. Delayed calls are left alone.
                stopRoutines(*b);
                refreshRunnable(*b);
                continue;
            }
            guarded("onDisable", comp, [comp] { comp->setLive(false); });
        }
    }
}

void Engine::beginConstruction(GameObject& root) {
    // Set before deactivating, so that activating a parent in the meantime passes over the
    // unfinished tree.
    root.building_ = true;
    if (root.activeInHierarchy_) deactivateTree(root);
}

void Engine::endConstruction(GameObject& root) {
    WalkScope scope(*this);
    std::vector<GameObject*>& tree = scope.lists.work;
    collectSubtree(root, tree);
    // Every component of the tree gets onCreated before anything in it is activated, so an Awake
    // finds the whole tree set up.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            Component* comp = c.get();
            guarded("onCreated", comp, [comp] { comp->onCreated(); });
        }
    }
    root.building_ = false;
    // A root without a parent counts as having an active one.
    root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

void Engine::requestDestroy(GameObject* object) {
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    // The queue holds handles, and the flag above keeps an object from being queued twice.
    destroyQueue_.emplace_back(object);
}

void Engine::runDestroys() {
    // The size is read each time, so destroys requested by an OnDestroy are carried out in the
    // same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A parent destroyed earlier took its children along.
        if (GameObject* o = destroyQueue_[i].get()) destroyNow(o);
    }
    destroyQueue_.clear();
}

void Engine::destroyNow(GameObject* object) {
    ObjectRef ref(object);
    object->destroyRequested_ = true;
    if (object->activeInHierarchy_) deactivateTree(*object);
    // Callbacks during deactivation may already have destroyed the object.
    if (!ref.get()) return;
    WalkScope scope(*this);
    std::vector<GameObject*>& tree = scope.lists.work;
    collectSubtree(*object, tree);
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (auto* b = c->asBehaviour()) {
                // OnDestroy goes only to behaviours that had their Awake, and it runs while the
                // whole tree still exists, so they can reach one another.
                if (b->awoken_ && !b->destroyed_) guarded("OnDestroy", b, [b] { b->OnDestroy(); });
            }
        }
    }
    if (!ref.get()) return;
    object->detachFromParent();
    // Backwards means children first: a tree listed as A, B, C is freed as C, B, A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) destroyTree(*it);
}

void Engine::forgetBehaviour(Behaviour& b) {
    b.destroyed_ = true;
    b.runnable_ = false;
    stopRoutines(b);
    b.calls_.clear();
    if (b.slot_ >= 0 && static_cast<std::size_t>(b.slot_) < behaviours_.size() &&
        behaviours_[b.slot_] == &b) {
        // The entry becomes null instead of being erased, so that loops walking behaviours_ keep
        // their positions.
        behaviours_[b.slot_] = nullptr;
        behavioursDirty_ = true;
    }
    // The queues hold plain pointers, so the behaviour must be taken out of them before its memory
    // goes.
    if (b.startQueued_)
        std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
    if (b.callsQueued_)
        std::replace(callOwners_.begin(), callOwners_.end(), &b, static_cast<Behaviour*>(nullptr));
}

// Frees one object (its children were or will be freed by the caller).
void Engine::destroyTree(GameObject* object) {
    for (auto& c : object->components_) {
        Component* comp = c.get();
        guarded("onDestroyed", comp, [comp] { comp->onDestroyed(); });
        if (auto* b = comp->asBehaviour()) forgetBehaviour(*b);
    }
    uint32_t index = object->index_;
    object->children_.clear();  // the top of the tree left its parent (or the roots) already
    generations_[index] = 0;    // every handle to it now reads null
    // With the generation cleared beforehand, a lookup made by a destructor already finds nothing.
    // The slot is offered for reuse only once the object is gone.
    objects_[index].reset();
    freeSlots_.push_back(index);
}

void Engine::compactBehaviours() {
    if (!behavioursDirty_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        // Closes the gaps while keeping creation order: A, null, C becomes A, C, and C's slot_
        // changes from 2 to 1.
        behaviours_[out] = behaviours_[i];
        behaviours_[out]->slot_ = static_cast<int>(out);
        ++out;
    }
    behaviours_.resize(out);
    behavioursDirty_ = false;
}

// ---- scenes -----------------------------------------------------------------------------

void Engine::requestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    // The last request in a frame decides the scene, while the operations of all requests are kept
    // and completed by that one load. An empty name counts as no request.
    pendingScene_ = name;
    if (op) pendingSceneOps_.push_back(std::move(op));
}

void Engine::loadSceneNow(const std::string& name) {
    // Inside a frame, objects that the frame is still walking must not vanish: the load then
    // completes at the start of the next frame, like an asynchronous one.
    if (inFrame_) {
        requestSceneLoad(name);
        return;
    }
    Engine* saved = g_current;
    g_current = this;
    performSceneLoad(name);
    g_current = saved;
}

void Engine::performSceneLoad(const std::string& name) {
    // Collected first, because destroyNow changes roots_.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->dontDestroyOnLoad_) doomed.push_back(r);
    for (GameObject* r : doomed) {
        ObjectRef ref(r);
        if (ref.get()) destroyNow(r);
    }
    // Survivors with a pending destroy stay queued for runDestroys; only handles that now read
    // null are dropped.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](const ObjectRef& ref) { return !ref.get(); }),
                        destroyQueue_.end());
    compactBehaviours();
    sceneName_ = name;
    // A copy is walked, so a hook may add or remove scene hooks.
    auto hooks = sceneHooks_;
    // No structured binding here: clang 14 (the fuzz build) cannot capture one in a lambda.
    for (auto& entry : hooks) guarded("scene hook", nullptr, [&] { entry.second(name); });
    guarded("scene load", nullptr, [&] { buildScene(name); });
    // Moved out before completing, so operations added by a new request from complete() wait for
    // that load. They complete even when building the scene failed.
    auto ops = std::move(pendingSceneOps_);
    pendingSceneOps_.clear();
    for (auto& op : ops) op->complete();
}

void Engine::buildScene(const std::string& name) {
    const std::string path = SceneFile::path(name);
    const json::Value objects = SceneFile::objects(name);
    int i = 0;
    for (const json::Value& desc : objects) {
        // Names the entry by its position in the scene's list, the first being objects[0].
        std::string where = "objects[" + std::to_string(i++) + "]";
        // One broken object does not stop the rest of the scene.
        guarded("scene load", nullptr, [&] { buildObject(desc, nullptr, path, where); });
    }
}

}  // namespace engine
