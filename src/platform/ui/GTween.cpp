/*
 * Runs the UI's tweens. GTween takes a tween from the current root's manager, the chained setters
 * complete it, and the manager's update advances it once per frame. Each advance turns elapsed
 * time into a cycle and a position in that cycle, eases it, writes the value to the target and
 * then calls onUpdate_. Ended and killed tweens stay in the list, only flagged, until the end of a
 * manager update, which resets them and keeps them for reuse; a reference kept longer may
 * therefore point at an unrelated tween.
 */
#include "platform/ui/GTween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/base/Log.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"

namespace ui {

// ---- GTweener ---------------------------------------------------------------------------

GTweener& GTweener::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
GTweener& GTweener::SetDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    return *this;
}
GTweener& GTweener::SetEase(EaseType type) {
    ease_ = type;
    return *this;
}
GTweener& GTweener::SetRepeat(int times, bool yoyo) {
    repeat_ = times;
    yoyo_ = yoyo;
    return *this;
}
GTweener& GTweener::SetIgnoreEngineTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
GTweener& GTweener::SetTimeScale(float scale) {
    timeScale_ = scale;
    return *this;
}
GTweener& GTweener::SetTarget(GObject* target, TweenProp prop) {
    target_ = target;
    // Tells a tween whose target has gone, which must stop, from one that never had a target and
    // runs on.
    hadTarget_ = target != nullptr;
    prop_ = prop;
    return *this;
}
GTweener& GTweener::OnUpdate(std::function<void(GTweener&)> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
GTweener& GTweener::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void GTweener::init(int dimensions, const float* start, const float* end, float duration) {
    dims_ = dimensions;
    for (int i = 0; i < dims_; ++i) {
        start_[i] = start[i];
        end_[i] = end[i];
        // Lets value() return the start value while the delay is still running.
        value_[i] = start[i];
    }
    duration_ = std::max(0.0f, duration);
}

void GTweener::applyToTarget() {
    GObject* t = target_.get();
    if (!t) return;
    switch (prop_) {
        case TweenProp::None:
            break;
        case TweenProp::X:
            t->setX(value_[0]);
            break;
        case TweenProp::Y:
            t->setY(value_[0]);
            break;
        case TweenProp::XY:
            t->SetXY(value_[0], value_[1]);
            break;
        case TweenProp::Size:
            t->SetSize(value_[0], value_[1]);
            break;
        case TweenProp::Scale:
            t->SetScale(value_[0], value_[1]);
            break;
        case TweenProp::Alpha:
            t->setAlpha(value_[0]);
            break;
        case TweenProp::Rotation:
            t->setRotation(value_[0]);
            break;
        case TweenProp::ProgressValue:
            if (auto* bar = dynamic_cast<GProgressBar*>(t)) bar->setValue(value_[0]);
            break;
    }
}

namespace {

// Logs an exception from a callback and lets it go no further, so one failing callback does not
// keep the remaining tweens from advancing.
template <class F>
void guardedCall(const char* what, F&& fn) {
    DispatchScope scope;
    try {
        fn();
    } catch (const std::exception& e) {
        engine::LogError(std::string("UI tween ") + what + ": " + e.what());
    } catch (...) {
        engine::LogError(std::string("UI tween ") + what + ": unknown failure");
    }
}

}  // namespace

void GTweener::update(float elapsedInCycle, bool reversed) {
    float t = duration_ > 0 ? std::min(1.0f, elapsedInCycle / duration_) : 1.0f;
    if (reversed) t = 1 - t;
    normalized_ = t;
    float k = ease(ease_, t);
    for (int i = 0; i < dims_; ++i) value_[i] = start_[i] + (end_[i] - start_[i]) * k;
    // The target is changed first, so onUpdate_ sees it in its new state.
    applyToTarget();
    if (onUpdate_) guardedCall("update", [&] { onUpdate_(*this); });
}

void GTweener::finish(bool runCallback) {
    // Set before the callback runs: a Kill on this tween from inside it returns at once, and
    // isTweening no longer counts it.
    ended_ = true;
    if (runCallback && onComplete_) {
        auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        guardedCall("completion", callback);
    }
}

void GTweener::advance(float unscaledDt, float scaledDt) {
    if (finished()) return;
    if (hadTarget_ && !target_) {
        killed_ = true;  // the object went away: nothing left to animate or to report
        return;
    }
    elapsed_ += (ignoreTimeScale_ ? unscaledDt : scaledDt) * timeScale_;
    float active = elapsed_ - delay_;
    if (active < 0) return;
    // Avoids dividing by zero below. Such a tween jumps to its end on the first update past the
    // delay and ignores repeats.
    if (duration_ <= 0) {
        update(0, false);
        finish(true);
        return;
    }
    // With duration 2 and repeat_ 1, active = 3 is cycle 1 with 1 second in it, and active = 4 is
    // cycle 2, which is past the last one. A negative repeat_ is never done.
    int cycle = static_cast<int>(active / duration_);
    bool done = repeat_ >= 0 && cycle > repeat_;
    if (done) {
        int lastCycle = repeat_;
        // Passing the full duration lands on the exact end of the last cycle however long the
        // frame was. With yoyo and an odd repeat count that end is the start value.
        update(duration_, yoyo_ && lastCycle % 2 == 1);
        finish(true);
        return;
    }
    float inCycle = active - static_cast<float>(cycle) * duration_;
    update(inCycle, yoyo_ && cycle % 2 == 1);
}

void GTweener::Kill(bool complete) {
    if (finished()) return;
    if (complete) {
        // An endless tween has no last cycle, so completing it ends as its first, forward cycle
        // would.
        int lastCycle = repeat_ < 0 ? 0 : repeat_;
        update(duration_, yoyo_ && lastCycle % 2 == 1);
        finish(true);
    }
    // Without complete, ended_ stays false, which is how completed() tells a stopped tween from
    // one that reached its end.
    killed_ = true;
}

// ---- TweenManager -----------------------------------------------------------------------

GTweener& TweenManager::create() {
    if (spare_.empty()) {
        tweens_.push_back(std::make_unique<GTweener>());
    } else {
        tweens_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    // The vector holds pointers, so this reference survives later growth of the list.
    return *tweens_.back();
}

void TweenManager::update(float unscaledDt, float scaledDt) {
    // Tweens created by callbacks during this pass start next frame.
    std::size_t n = tweens_.size();
    // Goes by index because a callback that creates a tween can reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) tweens_[i]->advance(unscaledDt, scaledDt);
    std::size_t kept = 0;
    // Closes the gaps in place and keeps creation order: of A, B, C with B finished, C moves to
    // slot 1 and the list shrinks to 2. It runs to the current size so that tweens added during
    // the pass are kept.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->finished()) {
            *tweens_[i] = GTweener{};  // drops its callbacks and target now
            spare_.push_back(std::move(tweens_[i]));
        } else {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished(); }));
}

// TweenProp::None matches a tween on any property; a null target matches nothing.
bool TweenManager::isTweening(const GObject* target, TweenProp prop) const {
    for (auto& t : tweens_)
        if (target && !t->finished() && t->target() == target &&
            (prop == TweenProp::None || t->prop() == prop))
            return true;
    return false;
}

void TweenManager::kill(const GObject* target, bool complete) {
    // The size is read again each time round, since completing a tween runs callbacks that may add
    // others.
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (target && tweens_[i]->target() == target) tweens_[i]->Kill(complete);
}

// Returns the oldest unfinished tween when the target has several.
GTweener* TweenManager::find(const GObject* target) const {
    for (auto& t : tweens_)
        if (!t->finished() && target && t->target() == target) return t.get();
    return nullptr;
}

void TweenManager::killAll() {
    // Runs no callbacks; the tweens are only flagged here and recycled by the next update.
    for (auto& t : tweens_) t->Kill(false);
}

// ---- GTween -----------------------------------------------------------------------------

GTweener& GTween::To(float start, float end, float duration) {
    GTweener& t = GRoot::inst().tweens().create();
    t.init(1, &start, &end, duration);
    return t;
}

GTweener& GTween::To(Vec2 start, Vec2 end, float duration) {
    GTweener& t = GRoot::inst().tweens().create();
    float s[2] = {start.x, start.y}, e[2] = {end.x, end.y};
    t.init(2, s, e, duration);
    return t;
}

GTweener& GTween::To(Color start, Color end, float duration) {
    GTweener& t = GRoot::inst().tweens().create();
    float s[4] = {start.r, start.g, start.b, start.a}, e[4] = {end.r, end.g, end.b, end.a};
    t.init(4, s, e, duration);
    return t;
}

// Uses the zero-duration path of advance: nothing happens until the delay has passed, then the
// tween completes in one step.
GTweener& GTween::DelayedCall(float delay) {
    float zero = 0;
    return To(zero, zero, 0).SetDelay(delay);
}

bool GTween::IsTweening(const GObject* target, TweenProp prop) {
    // Asking or killing without a root is harmless and finds nothing, whereas To needs a root
    // because it must create the tween there.
    GRoot* r = GRoot::instOrNull();
    return r && r->tweens().isTweening(target, prop);
}

void GTween::Kill(const GObject* target, bool complete) {
    if (GRoot* r = GRoot::instOrNull()) r->tweens().kill(target, complete);
}

GTweener* GTween::GetTween(const GObject* target) {
    GRoot* r = GRoot::instOrNull();
    return r ? r->tweens().find(target) : nullptr;
}

}  // namespace ui
