#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Ref.h"

namespace ui {

class GComponent;
class GObject;
struct TransitionDef;

// A named keyframe animation of a component and its children (position, size, scale, alpha,
// rotation, visibility, controller pages, colour). Runs on unscaled time unless the package
// asks otherwise, so a screen that pauses the game can still play its opening.
class Transition {
public:
    Transition(GComponent& owner, std::shared_ptr<const TransitionDef> def);

    const std::string& name() const;
    // times < 0 plays forever; delay in seconds. Playing again restarts.
    void Play(std::function<void()> onComplete = {});
    void Play(int times, float delay, std::function<void()> onComplete = {});
    // setToComplete: jump every item to its end; processCallback: run the completion callback.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }
    float totalDuration() const;

    float timeScale = 1;
    bool ignoreEngineTimeScale = true;

    // ---- toolkit internals --------------------------------------------------------------
    bool tick(float unscaledDt, float scaledDt);

private:
    struct ItemState {
        bool started = false;
        bool finished = false;
        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};  // the item's end value, or start + amount for moves "by"
        Ref<GObject> target;
    };

    void startCycle();
    void advanceTo(float t);
    void finishAll();
    void complete();
    GObject* resolveTarget(std::size_t index);
    void start(std::size_t index, GObject& target);

    GComponent* owner_;
    std::shared_ptr<const TransitionDef> def_;
    std::vector<ItemState> states_;
    bool playing_ = false;
    int timesLeft_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace ui
