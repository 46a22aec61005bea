#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider2D;

// Base of every game script. The engine calls the hooks in the order docs/engine.md gives.
// A failure (exception) in a hook, a delayed call or a routine step is logged and the frame
// goes on.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // Hooks.
    virtual void Awake() {}        // once, when the object is first active
    virtual void Start() {}        // once, before the first FixedUpdate/Update after activation
    virtual void Update() {}       // every frame while active and enabled
    virtual void FixedUpdate() {}  // every physics step while active and enabled
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnDestroy() {}  // once, when the object is destroyed (if Awake ran)

    // Named delayed calls of the behaviour's own operations, on scaled game time. They keep
    // their schedule while the object is inactive or the behaviour disabled; only CancelInvoke
    // or the object's destruction ends them. Names are looked up, never copied, so a call
    // with a literal name allocates nothing.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float period);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view name);
    void CancelInvoke();

    // Waiting routines.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    // Room for n delayed calls at once, made now: a behaviour that will schedule a few (an
    // enemy's effects) asks when its object is made, so that its first call in a battle
    // allocates nothing.
    void reserveDelayedCalls(std::size_t n);
    // Makes an operation callable by name (Invoke and friends, template animation events).
    void registerOperation(const std::string& name, std::function<void()> op);
    template <class T>
    void registerOperation(const std::string& name, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        registerOperation(name, [self, fn] { (self->*fn)(); });
    }

public:
    // Runs a registered operation now (animation events of templates call operations so).
    bool callOperation(std::string_view name);
    bool hasOperation(std::string_view name) const;

private:
    friend class Engine;

    struct PendingCall {
        uint32_t op;
        double due;
        double period;
        bool repeating;
        bool live;
    };

    int findOperation(std::string_view name) const;
    int requireOperation(std::string_view name) const;
    void schedule(std::string_view name, float delay, float period, bool repeating);
    // Drops the cancelled and finished calls, keeping the others in order.
    void dropEndedCalls();

    struct Operation {
        std::string name;
        std::function<void()> fn;
    };
    // Shared so that a caller holds the operation it runs (no copy of the function, which
    // would allocate per call) while the call re-registers or adds operations.
    std::vector<std::shared_ptr<const Operation>> operations_;
    std::vector<PendingCall> calls_;
    int routineCount_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool callsQueued_ = false;  // listed among the engine's owners of pending calls
    bool destroyed_ = false;
    bool runnable_ = false;  // awake, started, enabled, active: gets Update and FixedUpdate
    int slot_ = -1;          // index in the engine's behaviour list
};

}  // namespace engine
