#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Affine.h"

// What a run needs to be played again: how it started (seed, data checksum, start-up mode,
// the stored settings) and the input the game received, frame by frame, kept as changes: a
// held stick is one entry when it moves, not one a frame. The file format is docs/replays.md.
class InputLog {
public:
    static constexpr int kVersion = 1;
    // A replay file above this size is refused (a long battle's log is a few hundred KB).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    // A frame step above this (a window held still for an hour) is refused.
    static constexpr double kMaxFrameStep = 3600;
    // Bytes of a command entry (a script's state-changing command) at most.
    static constexpr std::size_t kMaxCommandBytes = 4096;

    enum class Kind {
        FrameStep,     // "d DT": the unscaled step of this and later frames
        StickMove,     // "s X Y": the joystick held at (X, Y)
        StickRelease,  // "r"
        Touch,         // "t X Y": a touch-down and touch-up on the UI at design (X, Y)
        Pointer,       // "p PHASE ID X Y": a window pointer event at design (X, Y)
        Key,           // "k down|up NAME"
        Axis,          // "a AXIS VALUE": the gamepad's stick
        Focus,         // "f lost|gained"
        Command,       // "c WORDS...": a script command that changes the game's state
        OutputSize,    // "o W H": the window\'s drawing area changed to W x H pixels
    };
    enum class Phase { Down, Move, Up };

    struct Entry {
        uint64_t frame = 0;  // the frame it comes before (0 = before the first frame)
        Kind kind = Kind::FrameStep;
        engine::Vec2 point;  // stick vector or design position
        float value = 0;     // frame step or axis value
        int id = 0;          // pointer id or axis
        Phase phase = Phase::Down;
        bool down = false;  // key pressed (true) or released; focus lost (true) or gained
        std::string text;   // key name or command line
    };

    uint64_t seed = 0;
    std::string dataChecksum;
    bool battle = false;       // started with --battle
    bool invincible = false;   // started with --invincible
    std::string prefs = "{}";  // the store's slots as it started (compact JSON object)
    engine::Vec2 outputSize;   // the drawing area the run started with, pixels
    std::vector<Entry> entries;
    uint64_t frames = 0;     // frames the run played
    std::string finalState;  // the `dump` line at its end

    void add(Entry entry) { entries.push_back(std::move(entry)); }

    // A window event as an entry at design coordinates (toDesign maps its pixels); none for the
    // window's closing, which is no input of the run.
    static std::optional<Entry> fromEvent(const input::InputEvent& event, uint64_t frame,
                                          const ui::Affine& toDesign);
    // The event an entry of a window event stands for, in pixels (toPixels maps design
    // coordinates); none for the entries that are not window events.
    static std::optional<input::InputEvent> toEvent(const Entry& entry, const ui::Affine& toPixels);

    std::string write() const;
    // Throws engine::Error "FILE:LINE: what was expected" for anything it cannot use, a command
    // entry that is not a state-changing script command among it.
    static InputLog read(const std::string& path);
    static InputLog parse(const std::string& text, const std::string& fileName);
};
