/*
 * Plays a song's tracks into one stereo mix. The SongRendering constructor parses the bars of each
 * track into note events and refuses a song that is too costly. A state machine then does the work
 * in small steps: a track's notes are rendered into a dry buffer, which is mixed into the result
 * and the echo send and cleared for the next track; after the last track come the echo, the peak
 * search and the scaling. render() runs a given number of steps, so a caller can spread the work,
 * and finish() runs what is left and gives the mix away.
 */
#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>

#include "platform/audio/Synth.h"
#include "platform/base/Error.h"
#include "platform/base/PortableMath.h"

namespace audio {

// One hit, note or chord. The step counts from the start of the song, not of the bar, and the
// length grows while "-" steps follow.
struct SongRendering::NoteEvent {
    int step;
    int length;                  // steps
    std::vector<float> pitches;  // Hz; empty for a drum hit
    float velocity;
};

namespace {

using NoteEvent = SongRendering::NoteEvent;

std::vector<std::string> splitSteps(const std::string& bar) {
    std::istringstream in(bar);
    std::vector<std::string> steps;
    for (std::string s; in >> s;) steps.push_back(s);
    return steps;
}

class TrackReader {
public:
    TrackReader(const Song& song, const Track& track, std::string_view songName)
        : song_(song), track_(track), songName_(songName) {}

    // Plays the track's bars for the length of the song, repeating them as needed: with 2 bars in
    // a song of 8, bar 5 (counting from 0) uses text 1.
    std::vector<NoteEvent> read() {
        std::vector<NoteEvent> events;
        if (track_.bars.empty()) return events;
        for (int bar = 0; bar < song_.bars; ++bar) {
            const std::string& text = track_.bars[static_cast<size_t>(bar) % track_.bars.size()];
            auto steps = splitSteps(text);
            int n = static_cast<int>(steps.size());
            // The empty bar is tested first, since the remainder would divide by zero. With 16
            // steps a bar, a text of 8 words gives a span of 2, so word 3 of bar 1 falls on step 1
            // * 16 + 3 * 2 = 22.
            if (n == 0 || song_.stepsPerBar % n != 0)
                fail(bar, "",
                     std::to_string(n) + " steps do not divide a bar of " +
                         std::to_string(song_.stepsPerBar));
            int span = song_.stepsPerBar / n;
            for (int i = 0; i < n; ++i)
                readStep(events, steps[static_cast<size_t>(i)], bar,
                         bar * song_.stepsPerBar + i * span, span);
        }
        return events;
    }

private:
    void readStep(std::vector<NoteEvent>& events, const std::string& step, int bar, int at,
                  int span) {
        if (step == ".") {
            holding_ = false;
            return;
        }
        if (step == "-") {
            // Lengthens the latest note by one span; after a rest or a drum hit it has no effect.
            // "A4 - - ." with a span of 4 gives one note of 12 steps.
            if (holding_ && !events.empty()) events.back().length += span;
            return;
        }
        if (!track_.instrument.pitched) {
            // The word sets the loudness of the hit, and -1 marks a word that is none of the
            // three.
            float velocity = step == "X" ? 1.0f : step == "x" ? 0.8f : step == "o" ? 0.45f : -1.0f;
            if (velocity < 0) fail(bar, step, "expected x, X, o or .");
            events.push_back({at, span, {}, velocity});
            holding_ = false;
            return;
        }
        NoteEvent e{at, span, {}, 1.0f};
        std::string_view rest(step);
        while (!rest.empty()) {
            // "A3+C4+E4" becomes one event with three pitches. On the last note find() returns
            // npos, so substr() takes all that is left.
            auto plus = rest.find('+');
            std::string_view note = rest.substr(0, plus);
            try {
                e.pitches.push_back(noteFrequency(note));
            } catch (const engine::Error& err) {
                fail(bar, step, err.what());
            }
            if (plus == std::string_view::npos) break;
            rest.remove_prefix(plus + 1);
        }
        events.push_back(std::move(e));
        holding_ = true;
    }

    [[noreturn]] void fail(int bar, const std::string& step, const std::string& what) const {
        std::string msg = "music recipe " + std::string(songName_) + ", track " + track_.name +
                          ", bar " + std::to_string(bar + 1);
        if (!step.empty()) msg += ", step \"" + step + "\"";
        throw engine::Error(msg + ": " + what);
    }

    const Song& song_;
    const Track& track_;
    std::string_view songName_;
    // True while the latest event can still be lengthened. It is not reset between bars, so a note
    // can be held across a bar line.
    bool holding_ = false;
};

// One repeat of the send over frames [begin, end), delayed by `tap` whole echo periods, on
// alternating sides (a ping-pong echo).
void addEchoTap(StereoBuffer& mix, const StereoBuffer& send, int64_t delay, int tap, float gain,
                int64_t begin, int64_t end) {
    const bool swap = tap % 2 == 1;
    end = std::min(end, send.frames());
    for (int64_t i = begin; i < end; ++i) {
        float l = send.left(i) * gain;
        float r = send.right(i) * gain;
        // Darker with each tap, as a real tape echo would be.
        if (swap)
            mix.add(i + delay * tap, r * 0.8f + l * 0.2f, l * 0.8f + r * 0.2f);
        else
            mix.add(i + delay * tap, l, r);
    }
}

// Seconds of tone the synthesiser renders for a track's notes, summed over voices: what a song
// costs to make, whatever its length.
double voiceSeconds(const Track& track, const std::vector<NoteEvent>& events, double step) {
    double total = 0;
    for (const NoteEvent& e : events)
        for (const Tone& layer : track.instrument.layers) {
            // A pitched note sounds for its steps, a drum hit for the layer's own length. A
            // three-note chord of 4 steps of 0.125 s, with legato 1, release 0.1 and no repeats,
            // costs 3 * (0.5 + 0.1) = 1.8 voice-seconds per layer.
            const double gate = track.instrument.pitched ? e.length * step * track.instrument.legato
                                                         : static_cast<double>(layer.length);
            const double voices = track.instrument.pitched ? e.pitches.size() : 1;
            total += voices * (std::max(layer.repeats, 0) + 1) * (gate + layer.env.release);
        }
    return total;
}

}  // namespace

// Equal temperament around A4 = 440 Hz, which is MIDI note 69. C#5 has semitone 1 and octave 5, so
// 6 * 12 + 1 = 73, four semitones above A4, about 554.4 Hz. Cb4 gives 59, the same as B3.
float noteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&] {
        return engine::Error("\"" + std::string(note) +
                             "\" is not a note (expected e.g. A4, C#5, Bb3)");
    };
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw bad();
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must remain. The length is tested first, so "C#" fails without a
    // read past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw bad();
    int octave = note[i] - '0';
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * engine::portable::exp2(static_cast<float>(midi - 69) / 12.0f);
}

StereoBuffer renderSong(const Song& song, std::string_view name) {
    SongRendering rendering(song, std::string(name));
    rendering.render(SIZE_MAX);
    return rendering.finish();
}

namespace {

int64_t songFrames(const Song& song) {
    return static_cast<int64_t>(std::llround(song.lengthSeconds() * kSampleRate));
}

}  // namespace

// The buffers and the seed are computed from song_ and name_, so those two members must be
// declared before them.
SongRendering::SongRendering(Song song, std::string name)
    : song_(std::move(song)),
      name_(std::move(name)),
      mix_(songFrames(song_), true),
      send_(songFrames(song_), true),
      dry_(songFrames(song_), true),
      seed_(seedFromName(name_.c_str())) {
    const double step = song_.stepSeconds();
    double cost = 0;
    for (const Track& track : song_.tracks) {
        notes_.push_back(TrackReader(song_, track, name_).read());
        cost += voiceSeconds(track, notes_.back(), step);
    }
    if (cost > kMaxVoiceSeconds)
        throw engine::Error("music recipe " + name_ + ": its notes play " +
                            std::to_string(static_cast<int64_t>(cost)) +
                            " voice-seconds, expected at most " +
                            std::to_string(static_cast<int64_t>(kMaxVoiceSeconds)));
}

// Defined here because destroying notes_ needs the complete NoteEvent.
SongRendering::~SongRendering() = default;

bool SongRendering::render(std::size_t steps) {
    while (stage_ != Stage::Done) {
        if (steps-- == 0) return false;
        step();
    }
    return true;
}

// Each track is made dry, note by note and voice by voice, then mixed in (and sent to the
// echo); then the echo is added, tap by tap, and the whole is brought to the song's level.
void SongRendering::step() {
    switch (stage_) {
        case Stage::Notes:
            // One action per call, in this order: continue the current voice, then start the next
            // note, and mix the track when it has no notes left. With no tracks remaining, the
            // echo begins.
            if (voice_ < voices_.size()) {
                if (voices_[voice_].render(kToneFramesPerStep, dry_)) ++voice_;
            } else if (track_ == song_.tracks.size()) {
                startEcho();
            } else if (note_ < notes_[track_].size()) {
                startNote(notes_[track_][note_++]);
            } else {
                stage_ = Stage::MixTrack;
            }
            return;
        case Stage::MixTrack: {
            const Track& track = song_.tracks[track_];
            mix_.mix(dry_, track.gain, frame_, frame_ + kPassFramesPerStep);
            if (track.echo > 0)
                send_.mix(dry_, track.gain * track.echo, frame_, frame_ + kPassFramesPerStep);
            if (!passDone()) return;
            ++track_;
            note_ = 0;
            voices_.clear();
            voice_ = 0;
            // The dry buffer is cleared only if another track will use it. After the last one,
            // Notes finds no track and starts the echo.
            stage_ = track_ < song_.tracks.size() ? Stage::ClearTrack : Stage::Notes;
            return;
        }
        case Stage::ClearTrack:
            dry_.clear(frame_, frame_ + kPassFramesPerStep);
            if (passDone()) stage_ = Stage::Notes;
            return;
        case Stage::Echo:
            addEchoTap(mix_, send_, echoDelay_, tap_, tapGain_, frame_,
                       frame_ + kPassFramesPerStep);
            if (!passDone()) return;
            ++tap_;
            tapGain_ *= song_.echoFeedback;
            // Taps fade geometrically until they are too quiet to matter: feedback 0.5 gives 0.5,
            // 0.25, 0.125, 0.0625 and 0.03125, so five taps.
            if (!(tapGain_ > 0.02f)) stage_ = Stage::Peak;
            return;
        case Stage::Peak:
            peak_ = std::max(peak_, mix_.peak(frame_, frame_ + kPassFramesPerStep));
            // A silent mix skips the scaling, which would divide by a peak of 0.
            if (passDone()) stage_ = peak_ > 0 ? Stage::Scale : Stage::Done;
            return;
        case Stage::Scale:
            // Brings the loudest sample to the song's gain: a peak of 2 and a gain of 0.8 give a
            // factor of 0.4.
            mix_.scale(song_.gain / peak_, frame_, frame_ + kPassFramesPerStep);
            if (passDone()) stage_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}

void SongRendering::startEcho() {
    echoDelay_ =
        static_cast<int64_t>(std::llround(song_.echoSteps * song_.stepSeconds() * kSampleRate));
    tap_ = 1;
    tapGain_ = song_.echoFeedback;
    const bool echoes = echoDelay_ > 0 && song_.echoFeedback > 0 && tapGain_ > 0.02f;
    stage_ = echoes ? Stage::Echo : Stage::Peak;
}

void SongRendering::startNote(const NoteEvent& e) {
    const Track& track = song_.tracks[track_];
    const double step = song_.stepSeconds();
    const double at = e.step * step;
    voices_.clear();
    voice_ = 0;
    for (const Tone& layer : track.instrument.layers) {
        // Seeds are handed out in a fixed order, so the same song and name give the same noise. An
        // extra increment anywhere would change the seeds of all later voices.
        Voicing v{.at = at, .gain = e.velocity, .pan = track.pan, .seed = ++seed_};
        if (!track.instrument.pitched) {
            voices_.emplace_back(layer, v);
            continue;
        }
        v.gate = static_cast<float>(e.length * step) * track.instrument.legato;
        for (float hz : e.pitches) {
            // The pitch is a ratio to kNote, so a note at kNote plays the layer with ratio 1.
            v.pitch = hz / kNote;
            v.seed = ++seed_;
            voices_.emplace_back(layer, v);
        }
    }
}

// Moves a pass over the buffer on by one stretch and rewinds frame_ at the end, so the next stage
// starts at frame 0. The stages share this one position.
bool SongRendering::passDone() {
    frame_ += kPassFramesPerStep;
    if (frame_ < mix_.frames()) return false;
    frame_ = 0;
    return true;
}

StereoBuffer SongRendering::finish() {
    render(SIZE_MAX);
    // The mix is moved out, so a rendering can be finished once.
    return std::move(mix_);
}

}  // namespace audio
