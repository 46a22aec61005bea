#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/StereoBuffer.h"
#include "platform/audio/Tone.h"
#include "platform/audio/ToneRendering.h"

namespace audio {

// Pitched instrument layers are written for the note A4; a note plays them scaled to its pitch.
constexpr float kNote = 440.0f;

struct Instrument {
    std::vector<Tone> layers;
    bool pitched = true;  // false: drums, whose layers keep their own pitch and length
    float legato = 0.9f;  // pitched: share of the held steps the gate stays open
};

// One line of a song. Each bar is a string of space-separated steps; a bar with fewer steps
// than the song's grid stretches them evenly (4 steps in a 16-step bar are quarter notes).
//   pitched: "A4" a note, "A3+C4+E4" a chord, "-" holds the note before, "." rest
//   drums:   "x" hit, "X" accented hit, "o" ghost hit, "." rest
// The bar list repeats until the song's bar count is filled.
struct Track {
    std::string name;
    Instrument instrument;
    std::vector<std::string> bars;
    float gain = 1;
    float pan = 0;
    float echo = 0;  // share sent to the song's echo
};

struct Song {
    float bpm = 120;
    int stepsPerBar = 16;
    int bars = 16;
    std::vector<Track> tracks;
    float echoSteps = 3;  // delay of the echo, in steps
    float echoFeedback = 0.35f;
    float gain = 0.85f;  // peak level of the mix before soft clipping

    double stepSeconds() const { return 60.0 / bpm * 4.0 / stepsPerBar; }
    double lengthSeconds() const { return stepSeconds() * stepsPerBar * bars; }
};

// Rendering work a song may ask for: seconds of tone summed over every voice of every note.
constexpr double kMaxVoiceSeconds = 4000;

// The song as one seamless loop: exactly lengthSeconds() long, tails wrapped to the start.
// A malformed step throws engine::Error naming the song, the track, the bar and the step; so
// does a song whose notes ask for more than kMaxVoiceSeconds.
StereoBuffer renderSong(const Song& song, std::string_view name);

// The same song made a stretch at a time, for a machine without threads: the frames in between
// go on. A step makes up to kToneFramesPerStep samples of one voice of a note, or works
// kPassFramesPerStep frames of a pass over the whole song (a track mixed in, the echo, the
// level), so that no step takes long whatever the song; the samples are renderSong's however
// the steps are sliced.
class SongRendering {
public:
    static constexpr int64_t kToneFramesPerStep = 8192;
    static constexpr int64_t kPassFramesPerStep = 65536;

    // Reads and checks the notes now: throws as renderSong does.
    SongRendering(Song song, std::string name);
    ~SongRendering();
    SongRendering(const SongRendering&) = delete;
    SongRendering& operator=(const SongRendering&) = delete;
    // Works up to `steps` more steps; true once the song is made.
    bool render(std::size_t steps);
    // The song as one seamless loop, once render has returned true.
    StereoBuffer finish();

    struct NoteEvent;  // one note of a track (Sequencer.cpp)

private:
    enum class Stage { Notes, MixTrack, ClearTrack, Echo, Peak, Scale, Done };

    // One step of the stage it is at.
    void step();
    void startNote(const NoteEvent& e);
    void startEcho();
    // Moves a pass over the song on by a step's frames; true (and back at the start) once it
    // has reached the end.
    bool passDone();

    Song song_;
    std::string name_;
    std::vector<std::vector<NoteEvent>> notes_;  // per track
    StereoBuffer mix_, send_, dry_;
    uint32_t seed_ = 0;
    Stage stage_ = Stage::Notes;
    std::size_t track_ = 0, note_ = 0;   // the next note to start
    std::vector<ToneRendering> voices_;  // of the note being made, in order
    std::size_t voice_ = 0;              // the one being made
    int64_t frame_ = 0;                  // where a pass is
    int64_t echoDelay_ = 0;              // frames
    int tap_ = 1;                        // of the echo
    float tapGain_ = 0, peak_ = 0;
};

// Frequency of a note name such as "A4", "C#5" or "Bb3"; throws engine::Error when malformed.
float noteFrequency(std::string_view note);

}  // namespace audio
