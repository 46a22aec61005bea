/*
 * Counts a period down frame by frame and runs a callback when it has run out. CreateTimer fills a
 * spare or new object through InitParams and registers it with the manager, whose pass calls
 * Update, which calls Execute. Destroy only sets a flag and drops the callback; the manager takes
 * the entry out.
 */
#include "foundation/timers/Timer.h"

#include <exception>
#include <memory>

#include "foundation/timers/TimerManager.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Time.h"

Timer* Timer::CreateTimer(const std::string& timerid, float delayTime, Callback onCall,
                          float duration, uint32_t loopCount, bool isFrame, bool isUseRealTime) {
    TimerManager* manager = TimerManager::Instance();
    if (!manager)
        throw engine::Error("cannot create timer '" + timerid + "': no TimerManager is awake");
    // Checked before a spare is taken: AddTimer silently ignores a taken name, and the pointer
    // returned below would then outlive its object.
    if (manager->TryGetTimer(timerid))
        throw engine::Error("timer '" + timerid + "' is already registered");
    std::shared_ptr<Timer> timer = manager->takeSpare();
    if (!timer) timer = std::make_shared<Timer>();
    timer->InitParams(timerid, delayTime, std::move(onCall), duration, loopCount, isFrame,
                      isUseRealTime);
    manager->AddTimer(timerid, timer);
    return timer.get();
}

void Timer::InitParams(const std::string& id, float delay, Callback call, float period,
                       uint32_t loops, bool frameClock, bool realClock) {
    timerid = id;
    delayTime = delay;
    onCall = std::move(call);
    duration = period;
    setduration = period;
    loopCount = loops;
    isLoop = loops == 0;
    destroyed = false;
    isFrame = frameClock;
    isUseRealTime = realClock;
    // GetCurTime reads isFrame and isUseRealTime, so both are set first. A frame timer with delay
    // 3 made on frame 100 gets nextTime 103.
    startTime = GetCurTime();
    nextTime = startTime + delayTime;
}

void Timer::UpdateTimer(float period, Callback call, uint32_t loopcount) {
    setduration = period;
    duration = period;
    onCall = std::move(call);
    loopCount = loopcount;
}

void Timer::Destroy() {
    destroyed = true;
    onCall = nullptr;
}

float Timer::GetCurTime() const {
    if (isFrame) return static_cast<float>(engine::Time::frameCount());
    if (isUseRealTime) return engine::Time::unscaledTime();
    return engine::Time::time();
}

float Timer::GetPassTime() const {
    return GetCurTime() - startTime;
}

void Timer::Update() {
    if (destroyed) return;
    // With period 0.05 and frames of 0.02 the countdown goes 0.03, 0.01, -0.01; the fourth frame
    // calls and refills it.
    if (duration > 0) {
        duration -= engine::Time::deltaTime();
    } else if (duration < 0) {
        Execute();
        // Read after the call, so a period set by UpdateTimer inside the callback takes effect.
        duration = setduration;
    }
}

void Timer::Execute() {
    if (onCall) {
        // Held aside while it runs, as the callback may replace or drop onCall (UpdateTimer,
        // Destroy); moved, not copied, so a call allocates nothing. Put back if left alone.
        Callback call = std::move(onCall);
        onCall = nullptr;
        // A plain log line, not an error: a weapon's cooldown ends this way by design.
        try {
            call();
            if (!onCall && !destroyed) onCall = std::move(call);
        } catch (const std::exception& e) {
            engine::Log(std::string("[Timer] call function error:") + e.what());
            Destroy();
            return;
        } catch (...) {
            engine::Log("[Timer] call function error:unknown error");
            Destroy();
            return;
        }
    }
    --loopCount;
    // A count of 1 reaches 0 here and ends the timer. A looping one wraps from 0 to 4294967295,
    // and isLoop keeps it alive.
    if (loopCount == 0 && !isLoop)
        Destroy();
    else
        nextTime = GetCurTime() + delayTime;
}
