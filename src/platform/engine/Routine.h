#pragma once

#include <exception>
#include <utility>

#include "platform/base/Coroutine.h"

namespace engine {

// A waiting routine: a member coroutine of a behaviour, started with startRoutine. It runs at
// once up to its first wait; the engine resumes it after Update once its wait is over. It
// belongs to its behaviour: deactivating or destroying the object ends it.
//
//   Routine Spawner::spawnLater() { co_await WaitForSeconds(0.5f); spawn(); }
//   ... startRoutine(spawnLater());
class [[nodiscard]] Routine {
public:
    struct promise_type {
        double wakeTime = 0;  // scaled game time at which the wait is over
        int wakeFrame = 0;    // never resumed before this frame
        bool scaled = true;   // false: wakeTime is on unscaled time
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits the given seconds of scaled game time (stands still at time scale 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits the given seconds of unscaled time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
