#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputLog.h"
#include "platform/engine/Math.h"

namespace backends {
class Backend;
}
namespace engine {
class Engine;
}
namespace input {
class InputSystem;
class Joystick;
}  // namespace input
namespace render {
class DrawList;
}
namespace store {
class SettingsStore;
}
namespace ui {
class GObject;
class GRoot;
}  // namespace ui
class AutoplayBot;
class InputRecorder;

// The running game: the engine, its services and the backend, put together once for a run.
class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    // Exit status of a game that did not come up because another game has its profile.
    static constexpr int kProfileInUse = 3;

    // False when the game could not come up (no display for a window, refused data, a profile
    // another game has); the reason was printed.
    bool ready() const { return ready_; }

    // Plays until the window closes (or the script / automatic run ends). Exit status.
    int run();

    // What script commands drive (ScriptCommands.h).
    // Runs n headless frames of 1/60 s, fewer when the window closes.
    void runFrames(uint64_t n);
    // Renders the current frame with the software renderer; "" or the reason it failed.
    std::string screenshot(const std::string& path);
    // What a frame draws: the world, then the UI over it.
    void buildLists(render::DrawList& world, render::DrawList& uiList) const;
    engine::Engine& engine() { return *engine_; }
    ui::GRoot& uiRoot() { return *uiRoot_; }
    backends::Backend& backend() { return *backend_; }
    store::SettingsStore& store() { return *store_; }

    // The ways a script, the bot or a replay reach the game as a player does. A recorded run
    // (--record) writes each of them down, with the window's own input, frame by frame.
    // The joystick control held at the vector / let go; throws engine::Error when the scene
    // has no joystick control.
    void moveStick(engine::Vec2 vector);
    void releaseStick();
    // A touch on the centre of the element through the real hit testing; why not, or none.
    std::optional<std::string> clickUi(ui::GObject& target);
    // A touch at design coordinates; true when the UI took it.
    bool tapUi(engine::Vec2 designPoint);
    // A finger pressed at `from` (design coordinates), moved in a straight line to `to` over
    // `seconds` of frames, and lifted there. It goes the way a window's touches go (the UI
    // first, then the joystick control), so lists scroll by it and a recording keeps it.
    void dragTouch(engine::Vec2 from, engine::Vec2 to, float seconds);
    // A script command that changed the game's state other than by input ran.
    void stateCommandRan(const std::vector<std::string>& words);

    // Plays the recorded run back to its end; prints the final state and compares it with
    // the recorded one. Exit status: 0 when they are the same, 1 when not.
    int playBack(const InputLog& log);
    // Runs frames until the bot is done or the window closes; the bot acts before each frame.
    void playAutoplay(AutoplayBot& bot);

    // The game of this run (the page's hooks reach it so); null when there is none.
    static Game* current() { return current_; }
    // While on, each frame's time is kept by part: the simulation (input, the engine's frame)
    // and the drawing (building the draw lists, drawing and presenting them).
    struct FrameTime {
        float simulationMs = 0;
        float drawingMs = 0;
    };
    void recordFrameTimes(bool on) { recordingTimes_ = on; }
    // The frames kept since the last call, oldest first.
    std::vector<FrameTime> takeFrameTimes() { return std::exchange(frameTimes_, {}); }

private:
    // --battle: after the start-up, the fight scene instead of the loading screen.
    void startBattle();
    // Start-up refused the data folder: says so (the faults were logged), in a box at a window.
    void refuseData();
    // One line in the bottom right corner of every screen for the whole run: not saving, and
    // where.
    void showNotSavingNotice(const std::string& folder);
    void frame(float unscaledDeltaTime);
    void pumpInput();
    int runMode();
    int runScript();
    int runWindow();
    int runAutoplay();
    // Waits out the rest of a 1/60 s frame in a window, so a fixed-step run plays at real speed.
    void paceFrame();
    // The window's own input is left out of runs driven by the bot or a replay (a person
    // watching may click), except closing the window.
    bool ignoresWindowInput() const;
    // False (the reason printed) when the recording has nowhere to go.
    bool startRecording();
    // The drawing area: the backend's, or the recorded run's in a replay.
    engine::Vec2 outputSize() const;
    void applyOutputSize(engine::Vec2 pixels);
    void applyReplayEntry(const InputLog::Entry& e, input::InputSystem& inputSystem, float& step);
    input::Joystick& joystick(const char* what) const;

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<store::SettingsStore> store_;
    std::unique_ptr<backends::Backend> backend_;
    std::unique_ptr<ui::GRoot> uiRoot_;
    bool ready_ = false;
    int notReadyStatus_ = 1;
    bool quit_ = false;
    uint64_t framesRun_ = 0;         // frames this run has played (the replay's frame numbers)
    float lastStep_ = 1.0f / 60.0f;  // the step of the frame before (recorded when it changes)
    std::unique_ptr<InputRecorder> recorder_;
    std::optional<engine::Vec2> fixedOutput_;  // a replay's recorded drawing area
    std::chrono::steady_clock::time_point paceStart_{};
    bool recordingTimes_ = false;
    std::vector<FrameTime> frameTimes_;
    static inline Game* current_ = nullptr;
};
