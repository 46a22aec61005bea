/*
 * Records in the suspended coroutine's promise the earliest time and frame at which it may resume,
 * and which clock that time belongs to. The frame is at least the next one, so even a wait of zero
 * seconds gives up the current frame.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Engine& e = Engine::current();
    h.promise().wakeTime = e.time() + seconds;
    h.promise().wakeFrame = e.frameCount() + 1;
    h.promise().scaled = true;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Engine& e = Engine::current();
    h.promise().wakeTime = e.unscaledTime() + seconds;
    h.promise().wakeFrame = e.frameCount() + 1;
    h.promise().scaled = false;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Engine& e = Engine::current();
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = e.frameCount() + 1;
    h.promise().scaled = false;
}

}  // namespace engine
