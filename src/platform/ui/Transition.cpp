/*
 * Plays a transition's items against elapsed time. Play() resets the per-item states, which match
 * the definition's items by index, and registers tick() with the UI root. Each tick adds frame
 * time, and advanceTo() starts the items that are due, eases them and writes the values to their
 * targets. When a cycle's time is up, finishAll() puts the items at their ends; then either a new
 * cycle starts or complete() runs the callback. Stop() clears playing_, which advanceTo() checks
 * before each item.
 */
#include "platform/ui/Transition.h"

#include <algorithm>
#include <exception>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/PackageDefs.h"

namespace ui {
namespace {

// Writes only the slots the property uses; the rest keep the caller's values, which ItemState sets
// to 0. A controller page is not a number to blend, so nothing is read for it.
void currentValue(const GObject& o, TransitionProp prop, float out[4]) {
    switch (prop) {
        case TransitionProp::XY:
            out[0] = o.x();
            out[1] = o.y();
            break;
        case TransitionProp::Size:
            out[0] = o.width();
            out[1] = o.height();
            break;
        case TransitionProp::Scale:
            out[0] = o.scaleX();
            out[1] = o.scaleY();
            break;
        case TransitionProp::Alpha:
            out[0] = o.alpha();
            break;
        case TransitionProp::Rotation:
            out[0] = o.rotation();
            break;
        case TransitionProp::Visible:
            out[0] = o.visible() ? 1.0f : 0.0f;
            break;
        case TransitionProp::Color: {
            Color c = o.colorValue();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
            break;
        }
        case TransitionProp::Controller:
            break;
    }
}

void applyValue(GObject& o, const TransitionItemDef& item, const float v[4]) {
    switch (item.prop) {
        case TransitionProp::XY:
            o.SetXY(v[0], v[1]);
            break;
        case TransitionProp::Size:
            o.SetSize(v[0], v[1]);
            break;
        case TransitionProp::Scale:
            o.SetScale(v[0], v[1]);
            break;
        case TransitionProp::Alpha:
            o.setAlpha(v[0]);
            break;
        case TransitionProp::Rotation:
            o.setRotation(v[0]);
            break;
        case TransitionProp::Visible:
            o.setVisible(v[0] != 0);
            break;
        case TransitionProp::Color:
            o.applyColor({v[0], v[1], v[2], v[3]});
            break;
        case TransitionProp::Controller:
            if (auto* com = dynamic_cast<GComponent*>(&o))
                if (Controller* c = com->FindController(item.controller)) {
                    // A page name takes precedence over the index, and a result outside
                    // 0..pageCount - 1 leaves the controller as it is. The numbers in v play no
                    // part here.
                    int page = item.pageName.empty() ? item.page : c->GetPageIndex(item.pageName);
                    if (page >= 0 && page < c->pageCount()) c->setSelectedIndex(page);
                }
            break;
    }
}

}  // namespace

Transition::Transition(GComponent& owner, std::shared_ptr<const TransitionDef> def)
    : owner_(&owner), def_(std::move(def)) {}

const std::string& Transition::name() const {
    return def_->name;
}

float Transition::totalDuration() const {
    return def_->totalDuration;
}

void Transition::Play(std::function<void()> onComplete) {
    Play(1, 0, std::move(onComplete));
}

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
    GRoot* root = GRoot::instOrNull();
    // Checked before anything changes, since without a root nothing would call tick().
    if (!root)
        throw engine::Error("UI transition '" + name() + "' of '" + owner_->name +
                            "' played without a UI root");
    // A restart first completes the running play, so its items reach their ends and its callback
    // runs before the new callback takes its place. Relative moves then begin at the finished
    // position, not halfway.
    if (playing_) Stop(true, true);
    onComplete_ = std::move(onComplete);
    timesLeft_ = times == 0 ? 1 : times;
    delay_ = delay;
    playing_ = true;
    states_.assign(def_->items.size(), ItemState{});
    // Without a delay, items at time 0 take effect inside Play() itself; otherwise the targets
    // stay untouched until tick() has counted the delay down.
    if (delay_ <= 0) startCycle();
    root->keepTicking(*owner_, this,
                      [this](float unscaled, float scaled) { return tick(unscaled, scaled); });
}

void Transition::startCycle() {
    // Found targets are kept, but start values are read anew. A relative move of 10 without a
    // start value therefore adds up: three cycles move the target by 30.
    for (auto& s : states_) {
        s.started = false;
        s.finished = false;
    }
    elapsed_ = 0;
    advanceTo(0);
}

GObject* Transition::resolveTarget(std::size_t index) {
    ItemState& s = states_[index];
    if (GObject* t = s.target.get()) return t;
    const std::string& targetName = def_->items[index].target;
    // An empty name means the owner. A failed search is not remembered as final, so the next call
    // searches again and finds a child added in the meantime.
    GObject* t = targetName.empty() ? owner_ : owner_->FindChildByPath(targetName);
    s.target = t;
    return t;
}

// Runs when the item is first due, not at Play(), so an item without its own start value continues
// from where earlier items left the property. At x = 100, moving by 20 gives an end of 120.
void Transition::start(std::size_t index, GObject& target) {
    const TransitionItemDef& item = def_->items[index];
    ItemState& s = states_[index];
    s.started = true;
    if (item.hasFrom)
        std::copy(item.from.begin(), item.from.end(), s.from);
    else
        currentValue(target, item.prop, s.from);
    for (std::size_t j = 0; j < 4; ++j)
        s.to[j] = item.relative ? s.from[j] + item.to[j] : item.to[j];
}

void Transition::advanceTo(float t) {
    for (std::size_t i = 0; i < def_->items.size() && playing_; ++i) {
        const TransitionItemDef& item = def_->items[i];
        ItemState& s = states_[i];
        if (s.finished || t < item.time) continue;
        GObject* target = resolveTarget(i);
        if (!target) continue;
        if (!s.started) start(i, *target);
        // Visibility and controller pages have no values in between, so they switch at the item's
        // start time whatever its duration. This also keeps a zero duration out of the division
        // below.
        if (item.duration <= 0 || item.prop == TransitionProp::Visible ||
            item.prop == TransitionProp::Controller) {
            applyValue(*target, item, s.to);
            s.finished = true;
            continue;
        }
        // For an item at time 1 lasting 2, t = 2 gives p = 0.5; QuadOut makes that 0.75, so a move
        // from 0 to 100 stands at 75. The last step applies the stored end value itself, free of
        // blending error.
        float p = std::min(1.0f, (t - item.time) / item.duration);
        float k = ease(item.ease, p);
        float v[4];
        for (int j = 0; j < 4; ++j) v[j] = s.from[j] + (s.to[j] - s.from[j]) * k;
        applyValue(*target, item, p >= 1 ? s.to : v);
        if (p >= 1) s.finished = true;
    }
}

// Goes through the items in order and starts those not reached yet, so for items on the same
// property the last one decides. It does not look at playing_, because Stop() has already cleared
// it.
void Transition::finishAll() {
    for (std::size_t i = 0; i < def_->items.size(); ++i) {
        ItemState& s = states_[i];
        if (s.finished) continue;
        GObject* target = resolveTarget(i);
        s.finished = true;
        if (!target) continue;
        if (!s.started) start(i, *target);
        applyValue(*target, def_->items[i], s.to);
    }
}

void Transition::complete() {
    // The callback is moved out before it runs, so it can call Play() and store a new one without
    // destroying itself. Exceptions are logged and go no further.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (!callback) return;
    DispatchScope scope;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::LogError("UI transition '" + name() + "' of '" + owner_->name +
                         "' completion: " + e.what());
    } catch (...) {
        engine::LogError("UI transition '" + name() + "' of '" + owner_->name +
                         "' completion: unknown failure");
    }
}

bool Transition::tick(float unscaledDt, float scaledDt) {
    if (!playing_) return false;
    // timeScale applies to the delay as well: at 2, a delay of one second passes in half a second.
    float dt = (ignoreEngineTimeScale ? unscaledDt : scaledDt) * timeScale;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // Time beyond the delay counts towards the cycle: with 0.1 left and a step of 0.25, the
        // cycle begins 0.15 in.
        dt = -delay_;
        delay_ = 0;
        startCycle();
    }
    elapsed_ += dt;
    float total = def_->totalDuration;
    if (elapsed_ < total) {
        advanceTo(elapsed_);
        return playing_;
    }
    finishAll();
    // A negative count is never decremented and so repeats forever; a count of 3 goes to 2, 1 and
    // 0 and ends after the third cycle.
    if (timesLeft_ < 0 || --timesLeft_ > 0) {
        // Carries the overshoot into the next cycle to keep loops in time, but by one cycle at
        // most, so a very long frame does not replay many. A total of 0 carries nothing.
        float over = total > 0 ? std::min(elapsed_ - total, total) : 0.0f;
        startCycle();
        elapsed_ = over;
        advanceTo(elapsed_);
        return playing_;
    }
    // Cleared before the callback runs so that it can play the transition again; the return then
    // reads the flag anew and reports that new play.
    playing_ = false;
    complete();
    return playing_;
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    playing_ = false;
    if (setToComplete) finishAll();
    if (processCallback)
        complete();
    else
        onComplete_ = nullptr;
}

}  // namespace ui
