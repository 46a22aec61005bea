#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"

class Timer;

// Owns the live timers by name and ticks them once per frame. The scene content places its
// object; `Instance` is set when that object wakes, before any weapon creates a timer.
//
// Register the class as "TimerManager" with the component registry so scenes can carry it.
class TimerManager : public engine::Behaviour {
public:
    static TimerManager* Instance() { return engine::LiveInstance<TimerManager>::get(); }

    ~TimerManager() override;

    void Awake() override;
    void OnDestroy() override;
    // Walks the registry by position; a destroyed timer leaves it at once and the walk goes on
    // at the same position. Timers added meanwhile are ticked in this pass (they land behind);
    // timers removed meanwhile are not, and the rest are each ticked once.
    void Update() override;

    bool TryGetTimer(const std::string& timerid) const;
    // Registers the timer unless the name is taken (then nothing happens).
    void AddTimer(const std::string& timerid, std::shared_ptr<Timer> timer);
    Timer* GetTimer(const std::string& timerid) const;
    // Unregisters without marking the timer destroyed; nothing ticks it afterwards.
    void RemoveTimer(const std::string& timerid);
    // A destroyed timer that left the registry and that nothing holds any more, to be set up
    // anew by `Timer::CreateTimer`; null when there is none. Weapons make a timer per attack:
    // reusing them keeps the battle's frames free of allocations.
    std::shared_ptr<Timer> takeSpare();

    // Name -> timer in insertion order. Shared so that a timer removed by its own callback
    // lives until that callback has returned.
    std::vector<std::pair<std::string, std::shared_ptr<Timer>>> SkillTimerDic;

private:
    std::ptrdiff_t indexOf(const std::string& timerid) const;
    void keepSpare(std::shared_ptr<Timer> timer);

    static constexpr std::size_t kSpareTimers = 16;
    std::vector<std::shared_ptr<Timer>> spare_;  // destroyed timers kept for reuse

    // The pass in progress: removals during it move the cursor with the entries.
    bool walking_ = false;
    bool currentRemoved_ = false;
    std::size_t cursor_ = 0;
};
