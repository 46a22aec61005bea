#include "foundation/timers/TimerManager.h"

#include "foundation/timers/Timer.h"

TimerManager::~TimerManager() {
    engine::LiveInstance<TimerManager>::release(this);
}

void TimerManager::Awake() {
    engine::LiveInstance<TimerManager>::claim(this);
    spare_.reserve(kSpareTimers);
}

void TimerManager::OnDestroy() {
    engine::LiveInstance<TimerManager>::release(this);
}

void TimerManager::Update() {
    struct Pass {
        bool& walking;
        explicit Pass(bool& w) : walking(w) { walking = true; }
        ~Pass() { walking = false; }
    } pass(walking_);
    for (cursor_ = 0; cursor_ < SkillTimerDic.size();) {
        std::shared_ptr<Timer> timer = SkillTimerDic[cursor_].second;
        currentRemoved_ = false;
        timer->Update();
        if (currentRemoved_) continue;  // its callback removed it: the cursor names the next one
        if (timer->destroyed) {
            SkillTimerDic.erase(SkillTimerDic.begin() + static_cast<std::ptrdiff_t>(cursor_));
            keepSpare(std::move(timer));
        } else {
            ++cursor_;
        }
    }
}

void TimerManager::keepSpare(std::shared_ptr<Timer> timer) {
    if (spare_.size() < kSpareTimers) spare_.push_back(std::move(timer));
}

std::shared_ptr<Timer> TimerManager::takeSpare() {
    for (std::size_t i = spare_.size(); i-- > 0;) {
        // A timer still held elsewhere (a callback of it running) is not free yet.
        if (spare_[i].use_count() != 1) continue;
        std::shared_ptr<Timer> timer = std::move(spare_[i]);
        spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
        return timer;
    }
    return nullptr;
}

bool TimerManager::TryGetTimer(const std::string& timerid) const {
    return indexOf(timerid) >= 0;
}

void TimerManager::AddTimer(const std::string& timerid, std::shared_ptr<Timer> timer) {
    if (!timer || TryGetTimer(timerid)) return;
    SkillTimerDic.emplace_back(timerid, std::move(timer));
}

Timer* TimerManager::GetTimer(const std::string& timerid) const {
    std::ptrdiff_t at = indexOf(timerid);
    return at < 0 ? nullptr : SkillTimerDic[static_cast<std::size_t>(at)].second.get();
}

void TimerManager::RemoveTimer(const std::string& timerid) {
    std::ptrdiff_t at = indexOf(timerid);
    if (at < 0) return;
    SkillTimerDic.erase(SkillTimerDic.begin() + at);
    // Keep the walk on the timer it is at, so that nothing is skipped or ticked twice.
    if (!walking_) return;
    auto index = static_cast<std::size_t>(at);
    if (index < cursor_)
        --cursor_;
    else if (index == cursor_)
        currentRemoved_ = true;
}

// The registry holds a handful of timers (one or two per owned weapon): a linear search is the
// cheapest lookup there is.
std::ptrdiff_t TimerManager::indexOf(const std::string& timerid) const {
    for (std::size_t i = 0; i < SkillTimerDic.size(); ++i)
        if (SkillTimerDic[i].first == timerid) return static_cast<std::ptrdiff_t>(i);
    return -1;
}
