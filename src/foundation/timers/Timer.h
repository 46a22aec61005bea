#pragma once

#include <cstdint>
#include <functional>
#include <string>

// One named repeating callback, ticked every frame by the TimerManager that owns it.
//
// The countdown runs on the frame's scaled game time: it stands still while the time scale is
// 0. The call comes on the frame after `duration` first drops below zero; the overshoot is
// dropped and the next countdown starts from the full period. A period of exactly 0 never calls.
// loopCount n > 0 calls back n times; loopCount 0 calls back until destroyed or removed.
class Timer {
public:
    using Callback = std::function<void()>;

    std::string timerid;
    Callback onCall;             // empty once the timer is destroyed
    float duration = 0;          // seconds left until the next call
    float setduration = 0;       // the period
    uint32_t loopCount = 0;      // calls left (wraps below 0 when isLoop)
    bool isLoop = false;         // created with loopCount 0: never ends by count
    bool destroyed = false;      // finished; the manager drops it when its pass reaches it
    float delayTime = 0;         // only moves nextTime
    bool isFrame = false;        // stamps on the frame count ...
    bool isUseRealTime = false;  // ... or on unscaled time; otherwise on game time
    float startTime = 0;
    float nextTime = 0;

    // Creates and registers a timer with the current TimerManager. Throws engine::Error when a
    // timer of that name is registered (the registered one stays as it is) or there is no
    // manager. The pointer stays valid while the timer is registered.
    static Timer* CreateTimer(const std::string& timerid, float delayTime, Callback onCall,
                              float duration, uint32_t loopCount, bool isFrame, bool isUseRealTime);

    void InitParams(const std::string& timerid, float delayTime, Callback onCall, float duration,
                    uint32_t loopCount, bool isFrame, bool isUseRealTime);
    // New period (restarting the countdown), callback and count; isLoop keeps its value.
    void UpdateTimer(float duration, Callback onCall, uint32_t loopcount);
    void Destroy();

    float GetCurTime() const;
    float GetPassTime() const;
    const std::string& GetTimerID() const { return timerid; }
    bool IsRecovery() const { return destroyed; }

    // One frame of countdown.
    void Update();
    // Runs the callback; an error in it is logged and ends the timer.
    void Execute();
};
