#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class RenderWorld;

// A moment of a state's clip at which the object's behaviours run a named operation.
struct AnimationEvent {
    float time = 0;    // seconds from the start of the clip
    std::string call;  // operation name (Behaviour::callOperation)
};

// One animation: a frame set shown at fps while its conditions on the parameters hold.
struct AnimatorState {
    std::string name;
    std::vector<std::pair<std::string, bool>> when;  // every listed parameter must have this value
    std::vector<std::string> frames;                 // art paths for the SpriteRenderer
    float fps = 10;
    bool loop = true;  // false: plays once and holds its last frame
    std::vector<AnimationEvent> events;

    float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

// Boolean parameters choosing among states; the first state whose conditions hold plays, and
// shows its frames through the SpriteRenderer of the same object. Time is scaled frame time.
// Events of a looping state run on every pass of the loop; of a one-shot state, once.
// Enabling the animator (a pooled object handed out again) restores the parameters' defaults
// and restarts the clip.
class Animator : public Component {
public:
    ~Animator() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false for an unknown parameter
    // The value a parameter takes when the animator is enabled.
    void setDefault(const std::string& name, bool value);

    void addState(AnimatorState state);
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState* currentState() const;
    int currentFrame() const { return frame_; }
    float stateTime() const { return time_; }
    // A one-shot state that reached its end.
    bool finished() const;

    void advance(float dt);

    // Template fields: "parameters" {"run": false}, "states": [{"name", "when" {param: bool},
    // "frames" [paths], "fps", "loop", "events" [{"time", "call"}]}].
    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;

    int chooseState() const;
    void enterState(int index);
    void showFrame();
    // Runs the events with time in [from, to); false when game code switched the animator off
    // or restarted it meanwhile.
    bool runEvents(float from, float to);
    bool call(const std::string& operation);

    std::vector<std::pair<std::string, bool>> defaults_;
    std::vector<std::pair<std::string, bool>> params_;
    std::vector<AnimatorState> states_;
    std::vector<std::string> warned_;
    int state_ = -1;
    int frame_ = -1;
    int shownState_ = -1;
    int shownFrame_ = -1;
    float time_ = 0;
    unsigned epoch_ = 0;       // bumped on every restart, so a running walk of events can notice
    bool choiceStale_ = true;  // a parameter or a state changed since the state was chosen
    RenderWorld* world_ = nullptr;
    int renderSlot_ = -1;
};

}  // namespace engine
