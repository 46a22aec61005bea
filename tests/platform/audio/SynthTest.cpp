#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/base/Error.h"

namespace audio {
namespace {

// Largest absolute sample (either side) between two times, in seconds.
float peakBetween(const StereoBuffer& b, double from, double to) {
    // The window runs from the first frame up to but not including the last, cut to the buffer's
    // ends. An empty window gives 0.
    float p = 0;
    auto first = static_cast<int64_t>(from * kSampleRate);
    auto last = std::min<int64_t>(static_cast<int64_t>(to * kSampleRate), b.frames());
    for (int64_t i = std::max<int64_t>(first, 0); i < last; ++i)
        p = std::max({p, std::abs(b.left(i)), std::abs(b.right(i))});
    return p;
}

TEST(NoteFrequency, NamesMapToEqualTemperedPitches) {
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440.0f},    {"A3", 220.0f},   {"C4", 261.626f}, {"C#5", 554.365f},
                 {"Bb3", 233.082f}, {"E2", 82.4069f}, {"B1", 61.7354f}, {"D#6", 1244.51f}};
    // The tolerance is 0.01 % of the pitch, far finer than the roughly 6 % between semitones. C4
    // lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    for (const Case& c : cases) EXPECT_NEAR(noteFrequency(c.note), c.hz, c.hz * 1e-4f) << c.note;
}

TEST(NoteFrequency, MalformedNamesAreRejected) {
    // Refused here are a missing letter or octave, a letter past G, a lower-case letter, an
    // unknown accidental, a two-digit octave and octave 9.
    for (const char* bad : {"", "A", "H4", "A#", "Ax4", "A10", "a4", "C9"})
        EXPECT_THROW(noteFrequency(bad), engine::Error) << '"' << bad << '"';
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
    // The attack is linear, so 0.05 s into it the level is 0.5. The release falls with the square
    // of the time left: at 1.05 s half of it remains, giving 0.5 * 0.5 * 0.5 = 0.125, where a
    // straight line would give 0.25.
    Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f};
    struct Case {
        float t, gate, level;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.5f, 1.0f, 0.5f},
        {1.05f, 1.0f, 0.125f},
        {1.1f, 1.0f, 0.0f},
        {5.0f, 1.0f, 0.0f},
        {-0.1f, 1.0f, 0.0f},
        // A gate that closes during the attack releases from where the level got to.
        {0.05f, 0.05f, 0.5f},
        {0.1f, 0.05f, 0.125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(e.level(c.t, c.gate), c.level, 1e-4f) << "t=" << c.t << " gate=" << c.gate;
}

TEST(RenderEffect, LayersSoundOnlyWhereTheyAreScheduled) {
    // A tone at 0.1 s for 0.1 s (+0.05 s release), retriggered 0.2 s later.
    EffectRecipe recipe{
        {{.wave = Wave::Square,
          .from = 300,
          .start = 0.1f,
          .length = 0.1f,
          .env = {.attack = 0.001f, .decay = 0.1f, .sustain = 1.0f, .release = 0.05f},
          .repeats = 1,
          .every = 0.2f}},
        0.5f};
    StereoBuffer b = renderEffect(recipe, 1);
    // The first tone ends at 0.1 + 0.1 + 0.05 = 0.25 s; the repeat starts at 0.3 s and ends at
    // 0.45 s, which is the length of the whole effect.
    EXPECT_EQ(b.frames(), static_cast<int64_t>(std::ceil(0.45 * kSampleRate)));
    // The recipe's second value is the peak the finished mix is scaled to.
    EXPECT_NEAR(b.peak(), 0.5f, 1e-4f);
    // The silent windows stop a millisecond short of the tones on either side, so rounding to
    // frames cannot let a tone into them.
    EXPECT_EQ(peakBetween(b, 0.0, 0.099), 0.0f);
    EXPECT_GT(peakBetween(b, 0.11, 0.2), 0.2f);
    EXPECT_EQ(peakBetween(b, 0.251, 0.299), 0.0f);
    EXPECT_GT(peakBetween(b, 0.31, 0.4), 0.1f);
}

TEST(RenderEffect, NoiseIsRepeatableForASeedAndDiffersAcrossSeeds) {
    EffectRecipe recipe{{{.wave = Wave::Noise, .from = 0, .length = 0.05f}}, 0.5f};
    // Samples are compared for exact equality: rendering twice with one seed must give the same
    // noise.
    EXPECT_EQ(renderEffect(recipe, 7).samples(), renderEffect(recipe, 7).samples());
    EXPECT_NE(renderEffect(recipe, 7).samples(), renderEffect(recipe, 8).samples());
}

// Full sustain keeps the level up for as long as the note is held, and the 10 ms release makes it
// fall silent almost at once afterwards.
Instrument organ() {
    return {{{.wave = Wave::Sine,
              .from = kNote,
              .env = {.attack = 0.001f, .decay = 0.01f, .sustain = 1.0f, .release = 0.01f}}},
            true,
            1.0f};
}

Song oneTrack(std::vector<std::string> bars, Instrument instrument = organ()) {
    Song s;
    s.bpm = 120;  // a 16-step bar lasts 2 s, a step 0.125 s
    s.bars = static_cast<int>(bars.size());
    s.tracks = {{"organ", std::move(instrument), std::move(bars)}};
    // An echo would put sound into the stretches that the tests expect to be silent.
    s.echoFeedback = 0;
    return s;
}

// A bar of sixteen steps, each playing `step`.
std::string rhythm16(const std::string& step) {
    std::string bar = step;
    for (int i = 1; i < 16; ++i) bar += " " + step;
    return bar;
}

// Made a few steps at a time (the browser, which has no threads), a song is the same samples
// however it is sliced: two tracks, one with echo, chords and held notes across the slices.
TEST(RenderSong, SlicedItIsTheSameSamples) {
    Song s = oneTrack({"A3+C4+E4 - . A4", "C4 . E4 -", rhythm16("G4")});
    Track second = s.tracks[0];
    second.bars = {"E5 . . . E5 . G5 -", ". A3 . A3"};
    second.pan = 0.5f;
    second.echo = 0.4f;
    s.tracks.push_back(second);
    s.echoFeedback = 0.35f;
    const StereoBuffer whole = renderSong(s, "test");
    for (std::size_t steps : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        SCOPED_TRACE(steps);
        SongRendering sliced(s, "test");
        int slices = 1;
        while (!sliced.render(steps)) ++slices;
        if (steps == 1) {
            EXPECT_GT(slices, 20);
        }
        EXPECT_EQ(sliced.finish().samples(), whole.samples());
    }
}

// A long note is made over many steps, and so are the passes over the whole song: no step of
// a page's frame makes a whole chord, or mixes, echoes or levels a whole song.
TEST(RenderSong, NoStepMakesMoreThanAStretchOfOneVoiceOrOfAPass) {
    Song s =
        oneTrack({"A3+C4+E4 - - - - - - - - - - - - - - -", "- - - - - - - - - - - - - - - -"});
    s.tracks[0].echo = 0.5f;
    s.echoFeedback = 0.35f;  // three taps
    const int64_t frames = 4 * kSampleRate;
    SongRendering sliced(s, "test");
    std::size_t steps = 0;
    while (!sliced.render(1)) ++steps;
    const auto stretches = [](int64_t n, int64_t per) { return static_cast<std::size_t>(n / per); };
    // Three voices of the chord, then the track mixed, the taps, the peak and the level.
    EXPECT_GE(steps, stretches(3 * frames, SongRendering::kToneFramesPerStep) +
                         stretches(5 * frames, SongRendering::kPassFramesPerStep));
    EXPECT_EQ(sliced.finish().samples(), renderSong(s, "test").samples());
}

TEST(RenderSong, IsExactlyItsBarsLong) {
    Song s = oneTrack({"A4", "."});
    EXPECT_DOUBLE_EQ(s.lengthSeconds(), 4.0);
    // A bar with a single step is one note lasting the whole 2 s bar. Two bars give 4 s, with
    // nothing added for a release.
    EXPECT_EQ(renderSong(s, "test").frames(), 4 * kSampleRate);
}

TEST(RenderSong, HeldStepsLengthenTheNote) {
    // Four steps to the bar: each lasts 0.5 s.
    StereoBuffer single = renderSong(oneTrack({"A4 . . ."}), "test");
    // The dash carries the A4 on through the second step, so it sounds until 1.0 s instead of 0.5
    // s; a dot would be a rest.
    StereoBuffer held = renderSong(oneTrack({"A4 - . ."}), "test");
    EXPECT_EQ(peakBetween(single, 0.6, 0.9), 0.0f);
    EXPECT_GT(peakBetween(held, 0.6, 0.9), 0.5f);
    EXPECT_EQ(peakBetween(held, 1.1, 2.0), 0.0f);
}

TEST(RenderSong, TailsOfTheLastBarRingIntoTheFirst) {
    // The last step's release runs past the end of the loop: it must be heard at its start.
    Instrument longTail = organ();
    // The A4 starts at 3.5 s and is let go at 4.0 s, the end of the loop, so its 0.3 s release is
    // heard from 0 to 0.3 s.
    longTail.layers[0].env.release = 0.3f;
    StereoBuffer b = renderSong(oneTrack({".", ". . . A4"}, longTail), "test");
    EXPECT_GT(peakBetween(b, 0.0, 0.1), 0.05f);
    EXPECT_EQ(peakBetween(b, 0.5, 3.4), 0.0f);
}

TEST(RenderSong, MalformedBarsNameTheSongTrackBarAndStep) {
    // Each message is only part of the expected error text. Bars are counted from 1, and a bad
    // note in a chord is reported with the whole step, as in "A4+C9".
    struct Case {
        std::vector<std::string> bars;
        bool pitched;
        std::string message;
    } cases[] = {
        {{"A4", "A4 A4 A4 A4 A4 A4 A4"},
         true,
         "music recipe test, track organ, bar 2: 7 steps do not divide"},
        {{"A4 Q4 . ."}, true, "music recipe test, track organ, bar 1, step \"Q4\""},
        {{"A4+C9 . . ."}, true, "step \"A4+C9\""},
        {{"x . A4 ."}, false, "step \"A4\": expected x, X, o or ."},
        {{""}, true, "0 steps do not divide"},
    };
    for (const Case& c : cases) {
        Instrument inst = organ();
        inst.pitched = c.pitched;
        try {
            renderSong(oneTrack(c.bars, inst), "test");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RenderSong, ASongThatWouldTakeMinutesToRenderIsRefused) {
    // Ten slow bars of eight-note chords on an eight-layer organ: under two minutes of music,
    // but nearly 8000 seconds of tone to render.
    Instrument thick = organ();
    thick.layers.assign(8, thick.layers[0]);
    Song s = oneTrack({rhythm16("A4+C5+E5+A5+C6+E6+A6+C7")}, thick);
    // At 20 beats a minute a bar lasts 12 s. The one bar given fills all ten, so the tones add up
    // to 10 * 12 s * 8 notes * 8 layers = 7680 s before releases.
    s.bpm = 20;
    s.bars = 10;
    try {
        renderSong(s, "thick");
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        // Only the leading 7 of the total is matched, which leaves the exact figure free to move
        // with the release times.
        EXPECT_NE(std::string(e.what()).find("music recipe thick: its notes play 7"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SoftClip, StaysLinearBelowTheKneeAndBendsBelowFullScale) {
    EXPECT_FLOAT_EQ(softClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(softClip(-0.7f), -0.7f);
    EXPECT_LT(softClip(1.0f), 0.95f);
    // Even huge input stays within 1. The bound includes 1 itself, and negative input mirrors
    // positive.
    for (float x : {0.9f, 1.5f, 10.0f, 1e6f}) {
        EXPECT_LE(softClip(x), 1.0f) << x;
        EXPECT_GT(softClip(x), 0.7f) << x;
        EXPECT_FLOAT_EQ(softClip(-x), -softClip(x));
    }
    EXPECT_LT(softClip(0.9f), softClip(1.5f));
}

}  // namespace
}  // namespace audio
