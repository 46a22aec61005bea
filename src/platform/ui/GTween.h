#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Ref.h"
#include "platform/ui/Styles.h"

namespace ui {

class GObject;

// The property of a target object a tween drives.
enum class TweenProp { None, X, Y, XY, Size, Scale, Alpha, Rotation, ProgressValue };

// One running tween. Set it up right after creating it (the setters chain); it is freed after
// it completes or is killed, so do not keep the reference beyond the frame.
// Tweens run on scaled game time (standing still at time scale 0) unless
// SetIgnoreEngineTimeScale(true).
class GTweener {
public:
    GTweener& SetDelay(float seconds);
    GTweener& SetDuration(float seconds);
    GTweener& SetEase(EaseType type);
    // Plays `times` more times after the first (-1: forever); yoyo plays every other one backwards.
    GTweener& SetRepeat(int times, bool yoyo = false);
    GTweener& SetIgnoreEngineTimeScale(bool ignore);
    GTweener& SetTimeScale(float scale);
    // The tween ends silently when the target is disposed.
    GTweener& SetTarget(GObject* target, TweenProp prop = TweenProp::None);
    GTweener& OnUpdate(std::function<void(GTweener&)> callback);
    GTweener& OnComplete(std::function<void()> callback);

    float value() const { return value_[0]; }
    Vec2 value2() const { return {value_[0], value_[1]}; }
    float normalizedTime() const { return normalized_; }
    bool completed() const { return ended_; }
    GObject* target() const { return target_.get(); }
    TweenProp prop() const { return prop_; }
    // Stops the tween; with complete = true it jumps to the end and runs OnComplete.
    void Kill(bool complete = false);

    // ---- toolkit internals --------------------------------------------------------------
    void init(int dimensions, const float* start, const float* end, float duration);
    void advance(float unscaledDt, float scaledDt);
    bool finished() const { return ended_ || killed_; }

private:
    void update(float elapsedInCycle, bool reversed);
    void applyToTarget();
    void finish(bool runCallback);

    int dims_ = 1;
    float start_[4] = {0, 0, 0, 0}, end_[4] = {0, 0, 0, 0}, value_[4] = {0, 0, 0, 0};
    float delay_ = 0, duration_ = 0, elapsed_ = 0, timeScale_ = 1, normalized_ = 0;
    EaseType ease_ = EaseType::QuadOut;
    int repeat_ = 0;
    bool yoyo_ = false;
    bool ignoreTimeScale_ = false;
    bool ended_ = false, killed_ = false;
    Ref<GObject> target_;
    bool hadTarget_ = false;
    TweenProp prop_ = TweenProp::None;
    std::function<void(GTweener&)> onUpdate_;
    std::function<void()> onComplete_;
};

// Owns the running tweens of a UI root; advanced by GRoot::update.
class TweenManager {
public:
    GTweener& create();
    void update(float unscaledDt, float scaledDt);
    std::size_t activeCount() const;
    bool isTweening(const GObject* target, TweenProp prop) const;
    void kill(const GObject* target, bool complete);
    GTweener* find(const GObject* target) const;
    void killAll();

private:
    std::vector<std::unique_ptr<GTweener>> tweens_;
    // Finished tweens, reset, for the next create: a tween per damage number allocates nothing.
    std::vector<std::unique_ptr<GTweener>> spare_;
};

// Tweens on the current UI root.
class GTween {
public:
    static GTweener& To(float start, float end, float duration);
    static GTweener& To(Vec2 start, Vec2 end, float duration);
    static GTweener& To(Color start, Color end, float duration);
    // A tween that only waits: use OnComplete.
    static GTweener& DelayedCall(float delay);
    static bool IsTweening(const GObject* target, TweenProp prop = TweenProp::None);
    static void Kill(const GObject* target, bool complete = false);
    static GTweener* GetTween(const GObject* target);
};

}  // namespace ui
