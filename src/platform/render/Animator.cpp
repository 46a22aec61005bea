/*
 * Plays sprite clips chosen by boolean parameters. Changing a parameter or adding a state only
 * marks the choice stale; the next advance() picks the state, moves its time, hands the frame to
 * the SpriteRenderer and runs the events the time passed over. Events come last because they call
 * game code, which may set parameters, add states or switch the animator off. A walk of events
 * therefore compares epoch_ after each call and stops when the clip was restarted.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

// A state whose loop is shorter than a frame would run its events many times per frame; a
// handful of passes is all anyone could see.
constexpr int kMaxLoopPassesPerAdvance = 8;
// readState() spells this limit out in its error text, so the two change together.
constexpr float kMaxFps = 1000;

// The frame shown at `frames` frames into a state (the last one past its end); compared as a
// float first, so a long-running one-shot state never casts a number beyond an int.
int frameAt(float frames, int count) {
    // With 4 frames, 2.9 gives frame 2 and 3.0 or more gives frame 3. The negated test sends NaN
    // to the last frame too, before any cast to int.
    if (!(frames < static_cast<float>(count - 1))) return count - 1;
    return frames > 0 ? static_cast<int>(frames) : 0;
}

// Being noreturn, it lets readState() and configure() go on after a failed check as if the value
// were right.
[[noreturn]] void bad(const std::string& context, const std::string& where,
                      const std::string& expected) {
    throw Error(context + ": " + where + ": expected " + expected);
}

// Only "frames" is required; a missing member keeps the default from AnimatorState (10 fps,
// looping). The first wrong member throws, so a half-read state never reaches addState().
AnimatorState readState(const json::Value& s, const std::string& context,
                        const std::string& where) {
    if (!s.is_object()) bad(context, where, "an object");
    AnimatorState state;
    if (s.contains("name")) {
        if (!s["name"].is_string()) bad(context, where + ".name", "a string");
        state.name = s["name"].get<std::string>();
    }
    if (s.contains("when")) {
        const auto& w = s["when"];
        if (!w.is_object()) bad(context, where + ".when", "an object of parameter: true/false");
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (!it->is_boolean()) bad(context, where + ".when." + it.key(), "true or false");
            state.when.emplace_back(it.key(), it->get<bool>());
        }
    }
    if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty())
        bad(context, where + ".frames", "a non-empty array of art paths");
    for (const auto& f : s["frames"]) {
        if (!f.is_string()) bad(context, where + ".frames", "a non-empty array of art paths");
        engine::AssetName::requirePath(f.get<std::string>(), context + ": " + where + ".frames");
        state.frames.push_back(f.get<std::string>());
    }
    if (s.contains("fps")) {
        // With one frame or more and at most 1000 fps, length() is at least about a millisecond,
        // so a looping state always has a period to wrap on.
        if (!json::toNumber(s["fps"], state.fps) || state.fps <= 0 || state.fps > kMaxFps)
            bad(context, where + ".fps", "a number above 0 and at most 1000");
    }
    if (s.contains("loop")) {
        if (!s["loop"].is_boolean()) bad(context, where + ".loop", "true or false");
        state.loop = s["loop"].get<bool>();
    }
    if (s.contains("events")) {
        const auto& ev = s["events"];
        if (!ev.is_array()) bad(context, where + ".events", "an array");
        for (std::size_t i = 0; i < ev.size(); ++i) {
            std::string at = where + ".events[" + std::to_string(i) + "]";
            const auto& e = ev[i];
            if (!e.is_object() || !e.contains("call") || !e["call"].is_string())
                bad(context, at, "{\"time\": seconds, \"call\": operation name}");
            // An event without "time" runs at the start of the clip. The time is not compared with
            // the clip's length: a looping state never reaches an event at or past its length,
            // while a one-shot state does, because its time runs on.
            float time = 0;
            if (e.contains("time") && (!json::toNumber(e["time"], time) || time < 0))
                bad(context, at + ".time", "a number >= 0");
            state.events.push_back({time, e["call"].get<std::string>()});
        }
    }
    return state;
}

}  // namespace

// world_ is null until the first onEnable(), so an animator that was never enabled has nothing to
// unregister.
Animator::~Animator() {
    if (world_ && renderSlot_ >= 0) RenderWorld::removeFrom(world_->animators_, renderSlot_);
}

// Adds a parameter that is not known yet. The state changes in the next advance(), not here, so
// several parameters set in a row are judged together. Setting the same value again costs one new
// choice but does not restart the clip.
void Animator::SetBool(const std::string& name, bool value) {
    choiceStale_ = true;
    for (auto& p : params_) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& p : params_)
        if (p.first == name) return p.second;
    return false;
}

// A new parameter takes the value at once; for a known one only the default changes, and the
// current value stays until the next onEnable().
void Animator::setDefault(const std::string& name, bool value) {
    for (auto& p : defaults_) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    defaults_.emplace_back(name, value);
    SetBool(name, value);
}

// Events are kept in time order because runEvents() calls them in list order; the stable sort
// leaves events of equal time as they were listed. Appending can move the states, so pointers from
// currentState() do not outlive this call.
void Animator::addState(AnimatorState state) {
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
    choiceStale_ = true;
}

const AnimatorState* Animator::currentState() const {
    return state_ >= 0 ? &states_[static_cast<std::size_t>(state_)] : nullptr;
}

// The time of a one-shot state keeps growing past its end, so this stays true until a state is
// entered again. Four frames at 10 fps finish at 0.4 s.
bool Animator::finished() const {
    const AnimatorState* s = currentState();
    return s && !s->loop && time_ >= s->length();
}

// The order of the states is their priority. A state without conditions matches every time, so
// states after it can't be chosen. A parameter nobody set counts as false and satisfies a
// condition that asks for false.
int Animator::chooseState() const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        bool ok = true;
        for (const auto& [name, value] : states_[i].when) ok = ok && GetBool(name) == value;
        if (ok) return static_cast<int>(i);
    }
    return -1;
}

// Restarts the clip even when the index is the current one; advance() compares first to avoid
// that. An index of -1 means no state, and then no frame either.
void Animator::enterState(int index) {
    state_ = index;
    time_ = 0;
    frame_ = index >= 0 ? 0 : -1;
    ++epoch_;
}

// Hands the sprite over only when state or frame differ from what was last shown. Without a
// SpriteRenderer nothing is recorded as shown, so a renderer added later gets the frame on the
// next call. With no state the sprite keeps its last picture.
void Animator::showFrame() {
    if (state_ < 0 || (state_ == shownState_ && frame_ == shownFrame_)) return;
    SpriteRenderer* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite) return;
    sprite->setSprite(
        states_[static_cast<std::size_t>(state_)].frames[static_cast<std::size_t>(frame_)]);
    shownState_ = state_;
    shownFrame_ = frame_;
}

void Animator::advance(float dt) {
    // The states' conditions are looked at again only when a parameter or a state changed:
    // with the same parameters the same state would be chosen.
    if (choiceStale_) {
        // Cleared before any event runs, so a SetBool() from an event marks it again for the next
        // advance().
        choiceStale_ = false;
        int chosen = chooseState();
        if (chosen != state_) enterState(chosen);
    }
    // A zero dt still shows a newly chosen state, but its events wait for the first positive dt,
    // even those at time 0.
    if (state_ < 0 || dt <= 0) {
        showFrame();
        return;
    }
    // Read once: an event may add states, which moves them.
    const AnimatorState& s = states_[static_cast<std::size_t>(state_)];
    const float length = s.length(), fps = s.fps;
    const int count = static_cast<int>(s.frames.size());
    const bool hasEvents = !s.events.empty(), loop = s.loop;
    const float from = time_;

    if (loop && length > 0) {
        // For a 0.4 s clip at 0.35 s, a dt of 0.1 gives time 0.05. The loop below then runs the
        // events in [0.35, 0.4) and after them those in [0, 0.05).
        float t = std::fmod(from + dt, length);
        time_ = t;
        frame_ = frameAt(t * fps, count);
        showFrame();
        if (!hasEvents) return;
        float start = from, remaining = dt;
        // time_ is already final here, so reaching the cap drops only events and leaves the clip's
        // position right.
        for (int pass = 0; pass < kMaxLoopPassesPerAdvance && remaining > 0; ++pass) {
            float end = start + remaining;
            if (end < length) {
                runEvents(start, end);
                return;
            }
            if (!runEvents(start, length)) return;
            remaining = end - length;
            start = 0;
        }
    } else {
        // Not clamped to the length: each step starts where the last one ended, so no event runs
        // twice, and frameAt() holds the last frame.
        time_ = from + dt;
        frame_ = frameAt(time_ * fps, count);
        showFrame();
        runEvents(from, time_);
    }
}

// The range is half open: an event exactly at `to` is left for the next range, which starts there.
bool Animator::runEvents(float from, float to) {
    const unsigned epoch = epoch_;
    const int state = state_;
    // Index walk: the list is this state's, and the state stays as long as the epoch does.
    for (std::size_t i = 0; i < states_[static_cast<std::size_t>(state)].events.size(); ++i) {
        const AnimationEvent& e = states_[static_cast<std::size_t>(state)].events[i];
        if (e.time < from || e.time >= to) continue;
        // Copied because the operation may add states, which can move the event list and leave e
        // dangling.
        std::string op = e.call;
        call(op);
        // The epoch catches an animator switched off and on again within the call, which looks
        // enabled here. A mere SetBool() does not end the walk, since the state changes only in
        // the next advance().
        if (epoch != epoch_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

// Runs the operation on each behaviour of the object that has it, and returns whether there was
// one.
bool Animator::call(const std::string& operation) {
    bool found = false;
    GameObject& object = gameObject();
    ObjectRef self(&object);
    // By index: a called operation may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = object.components()[i]->asBehaviour();
        if (!b || !b->hasOperation(operation)) continue;
        found = true;
        Engine::current().guarded(operation.c_str(), b, [&] { b->callOperation(operation); });
        // The operation may have destroyed the object, so its component list is not read again
        // once the reference yields null.
        if (!self.get()) return true;
    }
    // Warns once per operation name; a looping clip would otherwise log on every pass.
    if (!found && std::find(warned_.begin(), warned_.end(), operation) == warned_.end()) {
        warned_.push_back(operation);
        LogWarning("Animator on '" + object.name() + "': no behaviour has the operation '" +
                   operation + "' that its animation calls");
    }
    return found;
}

// A null member counts as missing. States are appended in array order, which becomes their
// priority, and a second call adds to the states already there.
void Animator::configure(json::RecordReader& fields) {
    const json::Value& o = fields.object();
    const std::string& context = fields.context();
    if (o.contains("parameters") && !o["parameters"].is_null()) {
        const auto& p = o["parameters"];
        if (!p.is_object()) bad(context, "parameters", "an object of name: true/false");
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!it->is_boolean()) bad(context, "parameters." + it.key(), "true or false");
            setDefault(it.key(), it->get<bool>());
        }
    }
    if (o.contains("states") && !o["states"].is_null()) {
        const auto& s = o["states"];
        if (!s.is_array()) bad(context, "states", "an array of states");
        for (std::size_t i = 0; i < s.size(); ++i)
            addState(readState(s[i], context, "states[" + std::to_string(i) + "]"));
    }
}

// The defaults must be restored before chooseState() reads the parameters. Forgetting the shown
// frame makes showFrame() set the sprite again even if state and frame are the same as before.
void Animator::onEnable() {
    world_ = &RenderWorld::current();
    RenderWorld::addTo(world_->animators_, this, renderSlot_);
    params_ = defaults_;
    shownState_ = shownFrame_ = -1;
    enterState(chooseState());
    choiceStale_ = false;
    showFrame();
}

// The new epoch ends a walk of events whose operation disabled this animator.
void Animator::onDisable() {
    if (world_) RenderWorld::removeFrom(world_->animators_, renderSlot_);
    ++epoch_;
}

}  // namespace engine
