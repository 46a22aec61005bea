// The two music loops: "bgm", a calm A-minor piece for the menus, and "bgm1", a driving
// E-minor piece for the battle. Both loop without a seam (note tails wrap into bar one).
#include "platform/audio/Recipes.h"

namespace audio {
namespace {

using W = Wave;
using K = Filter::Kind;

// Zero sustain makes the sound die away during the decay, even if the note is held longer. It
// suits drums and plucked sounds, where only the decay time shapes the body.
constexpr Envelope hit(float decay, float release = 0.03f) {
    return {.attack = 0.001f, .decay = decay, .sustain = 0.0f, .release = release};
}
// The third argument is a level, while the other three are times in seconds. A sustain above zero
// keeps a held note sounding after the decay.
constexpr Envelope swell(float attack, float decay, float sustain, float release) {
    return {.attack = attack, .decay = decay, .sustain = sustain, .release = release};
}

// ---- drums ------------------------------------------------------------------------------

Instrument kick() {
    // The thump is a sine falling from 150 to 45 Hz in 0.09 s, half of the layer's 0.18 s. The
    // second layer adds a 10 ms burst of high-passed noise as the click of the beater.
    return {{
                {.wave = W::Sine,
                 .from = 150,
                 .to = 45,
                 .glide = 0.09f,
                 .length = 0.18f,
                 .env = hit(0.18f, 0.02f),
                 .gain = 1.0f,
                 .drive = 1.5f},
                {.wave = W::Noise,
                 .from = 0,
                 .length = 0.01f,
                 .env = hit(0.01f, 0.005f),
                 .gain = 0.15f,
                 .filter = K::HighPass,
                 .cutoff = 3000},
            },
            false};
}

// Compared with kick() this one starts lower, glides more slowly, rings for 0.25 s and has no
// click or drive, so it sits under the calm piece.
Instrument softKick() {
    return {{{.wave = W::Sine,
              .from = 110,
              .to = 45,
              .glide = 0.12f,
              .length = 0.25f,
              .env = hit(0.25f, 0.03f),
              .gain = 0.8f}},
            false};
}

// Three layers of different lengths: band-passed noise for the 0.14 s body, a triangle falling
// from 200 to 160 Hz for a hint of pitch, and noise above 6 kHz for the sizzle. The last two end
// at 0.08 s, leaving the body as the tail.
Instrument snare() {
    return {{
                {.wave = W::Noise,
                 .from = 0,
                 .length = 0.14f,
                 .env = hit(0.14f, 0.04f),
                 .gain = 0.6f,
                 .filter = K::BandPass,
                 .cutoff = 2200,
                 .q = 0.8f},
                {.wave = W::Triangle,
                 .from = 200,
                 .to = 160,
                 .length = 0.08f,
                 .env = hit(0.08f),
                 .gain = 0.5f},
                {.wave = W::Noise,
                 .from = 0,
                 .length = 0.08f,
                 .env = hit(0.08f),
                 .gain = 0.2f,
                 .filter = K::HighPass,
                 .cutoff = 6000},
            },
            false};
}

// Narrow noise around 1800 Hz carries the sound, and a 30 ms sine at 900 Hz gives the attack some
// pitch.
Instrument snap() {
    return {
        {
            {.wave = W::Noise,
             .from = 0,
             .length = 0.05f,
             .env = hit(0.05f, 0.02f),
             .gain = 0.4f,
             .filter = K::BandPass,
             .cutoff = 1800,
             .q = 2},
            {.wave = W::Sine, .from = 900, .length = 0.03f, .env = hit(0.03f, 0.01f), .gain = 0.2f},
        },
        false};
}

// With from at 0 the noise is white rather than a level held for each period, and the high-pass
// leaves only the part above about 8 kHz.
Instrument hat() {
    return {{{.wave = W::Noise,
              .from = 0,
              .length = 0.035f,
              .env = hit(0.035f, 0.01f),
              .gain = 0.35f,
              .filter = K::HighPass,
              .cutoff = 8000}},
            false};
}

// The attack of 0.02 s and the decay of 0.04 s add up to the layer's 0.06 s. The slower rise is
// what separates it from the hat, which reaches full level in 1 ms.
Instrument shaker() {
    return {{{.wave = W::Noise,
              .from = 0,
              .length = 0.06f,
              .env = swell(0.02f, 0.04f, 0.0f, 0.02f),
              .gain = 0.2f,
              .filter = K::HighPass,
              .cutoff = 5000}},
            false};
}

// ---- pitched ----------------------------------------------------------------------------

Instrument warmPad() {
    // Layers written with kNote follow the pitch of the played note, and a factor shifts them:
    // kNote / 2 lies an octave below. The slow attack and the 1 s release let one chord fade while
    // the next one rises.
    return {{
        {.wave = W::Saw,
         .from = kNote,
         .env = swell(0.5f, 0.6f, 0.7f, 1.0f),
         .gain = 0.3f,
         .detune = 8,
         .filter = K::LowPass,
         .cutoff = 1400},
        {.wave = W::Sine, .from = kNote / 2, .env = swell(0.5f, 0.6f, 0.7f, 1.0f), .gain = 0.15f},
    }};
}

// Both layers share pitch and envelope, so they act as a single tone; the sine strengthens the
// fundamental of the triangle.
Instrument roundBass() {
    return {
        {
            {.wave = W::Triangle,
             .from = kNote,
             .env = swell(0.005f, 0.3f, 0.5f, 0.2f),
             .gain = 0.8f},
            {.wave = W::Sine, .from = kNote, .env = swell(0.005f, 0.3f, 0.5f, 0.2f), .gain = 0.4f},
        },
        true,
        0.85f};
}

// The cutoff falls from 2200 to 600 Hz while the level decays, so the note loses its brightness as
// it fades, much like a plucked string.
Instrument pluck() {
    return {{{.wave = W::Square,
              .from = kNote,
              .env = hit(0.25f, 0.1f),
              .gain = 0.35f,
              .duty = 0.3f,
              .filter = K::LowPass,
              .cutoff = 2200,
              .cutoffTo = 600}},
            true,
            0.6f};
}

// The partials sit at 1, 2 and 2.76 times the note. The last is not a whole multiple, which gives
// the metallic colour, and the higher a partial is, the sooner it decays: 0.9, 0.5 and 0.25 s.
Instrument bell() {
    return {{
        {.wave = W::Sine,
         .from = kNote,
         .env = swell(0.003f, 0.9f, 0.15f, 0.6f),
         .gain = 0.5f,
         .vibratoHz = 5,
         .vibratoCents = 6},
        {.wave = W::Sine, .from = kNote * 2, .env = hit(0.5f, 0.2f), .gain = 0.15f},
        {.wave = W::Sine, .from = kNote * 2.76f, .env = hit(0.25f, 0.1f), .gain = 0.08f},
    }};
}

// The closing filter with its raised q gives each note a bite at the start. The square an octave
// lower is filtered down to about 300 Hz and supplies weight without adding more edge.
Instrument drivingBass() {
    return {{
                {.wave = W::Saw,
                 .from = kNote,
                 .env = swell(0.003f, 0.15f, 0.6f, 0.05f),
                 .gain = 0.7f,
                 .detune = 10,
                 .filter = K::LowPass,
                 .cutoff = 1400,
                 .cutoffTo = 350,
                 .q = 2.5f,
                 .drive = 0.5f},
                {.wave = W::Square,
                 .from = kNote / 2,
                 .env = swell(0.003f, 0.15f, 0.6f, 0.05f),
                 .gain = 0.3f,
                 .filter = K::OnePoleLow,
                 .cutoff = 300},
            },
            true,
            0.8f};
}

// At the battle tempo of 140 a step lasts about 0.107 s, so the 0.22 s decay spans roughly two
// steps and the chords stay short and separate.
Instrument stab() {
    return {{
                {.wave = W::Square,
                 .from = kNote,
                 .env = hit(0.22f, 0.05f),
                 .gain = 0.35f,
                 .detune = 12,
                 .filter = K::LowPass,
                 .cutoff = 3000,
                 .cutoffTo = 700,
                 .q = 1},
                {.wave = W::Saw,
                 .from = kNote * 2,
                 .env = hit(0.18f, 0.05f),
                 .gain = 0.15f,
                 .filter = K::LowPass,
                 .cutoff = 2500,
                 .cutoffTo = 600},
            },
            true,
            0.5f};
}

// Only the square has vibrato. The saw keeps a steady pitch with a slight detune, so the two
// layers drift against each other, and their equal envelopes make them start and stop as one
// voice.
Instrument lead() {
    return {{
        {.wave = W::Square,
         .from = kNote,
         .env = swell(0.01f, 0.15f, 0.65f, 0.1f),
         .gain = 0.5f,
         .duty = 0.25f,
         .vibratoHz = 5.5f,
         .vibratoCents = 12,
         .filter = K::LowPass,
         .cutoff = 4500},
        {.wave = W::Saw,
         .from = kNote,
         .env = swell(0.01f, 0.15f, 0.65f, 0.1f),
         .gain = 0.2f,
         .detune = 7,
         .filter = K::LowPass,
         .cutoff = 3000},
    }};
}

// A single layer with a faster attack than warmPad() and a higher cutoff, so it can be heard
// behind the drums and the bass.
Instrument brightPad() {
    return {{{.wave = W::Saw,
              .from = kNote,
              .env = swell(0.3f, 0.5f, 0.6f, 0.6f),
              .gain = 0.25f,
              .detune = 12,
              .filter = K::LowPass,
              .cutoff = 1800}}};
}

// ---- "bgm": menus -------------------------------------------------------------------------

Song menuTheme() {
    // Am F C G twice, then Dm Am F G; the bell melody enters in bar 5.
    const std::vector<std::string> padA = {"A3+C4+E4", "F3+A3+C4", "G3+C4+E4", "G3+B3+D4"};
    // The chords are inverted so that the pad stays between F3 and E4 in both sections; D minor,
    // for example, is written F3+A3+D4.
    const std::vector<std::string> padC = {"F3+A3+D4", "A3+C4+E4", "F3+A3+C4", "G3+B3+D4"};
    // Every bass bar has the same 3+3+2 rhythm: root, root, then the fifth, taken above or below
    // the root. The A bar plays A2, A2, E3 and the C bar plays C3, C3, G2.
    const std::vector<std::string> bassA = {"A2 - - A2 - - E3 -", "F2 - - F2 - - C3 -",
                                            "C3 - - C3 - - G2 -", "G2 - - G2 - - D3 -"};
    const std::vector<std::string> bassC = {"D3 - - D3 - - A2 -", "A2 - - A2 - - E3 -",
                                            "F2 - - F2 - - C3 -", "G2 - - G2 - - D3 -"};
    // Each bar runs low, high, middle, high through its chord, twice. Eight tokens fill a bar of
    // 16 steps, so each token covers two steps.
    const std::vector<std::string> arpA = {"A4 E5 C5 E5 A4 E5 C5 E5", "F4 C5 A4 C5 F4 C5 A4 C5",
                                           "G4 E5 C5 E5 G4 E5 C5 E5", "G4 D5 B4 D5 G4 D5 B4 D5"};
    const std::vector<std::string> arpC = {"F4 D5 A4 D5 F4 D5 A4 D5", "A4 E5 C5 E5 A4 E5 C5 E5",
                                           "F4 C5 A4 C5 F4 C5 A4 C5", "G4 D5 B4 D5 G4 D5 B4 D5"};
    // One entry per bar, twelve in all to match song.bars. The four rests hold the bell back until
    // bar 5.
    const std::vector<std::string> melody = {
        ".",
        ".",
        ".",
        ".",
        "C5 - E5 - A5 - G5 E5",
        "F5 - - - E5 - C5 -",
        "E5 - G5 - C6 - B5 G5",
        "D5 - - - - - . .",
        "F5 - E5 - D5 - A4 -",
        "C5 - - - E5 - - -",
        "A5 - G5 - F5 - C5 -",
        "D5 - - - B4 - - -",
    };
    // Drum bars spell out all 16 steps. Counting from 0, the kick falls on 0, 8 and 11, the snap
    // on 4 and 12, and the shaker on the off-beats 2, 6, 10 and 14 with a pickup on 15.
    const std::string kickBar = "x . . . . . . . x . . x . . . .";
    const std::string snapBar = ". . . . x . . . . . . . x . . .";
    const std::string shakerBar = ". . x . . . x . . . x . . . x o";

    Song song;
    song.bpm = 90;
    song.stepsPerBar = 16;
    // Sixteen steps make four beats, so 12 bars * 4 beats * 60 / 90 gives the 32 s. A step lasts
    // 1/6 s, which puts the echo at 0.5 s.
    song.bars = 12;  // 32 s
    song.echoSteps = 3;
    song.echoFeedback = 0.4f;
    // The parts of a joined track must add up to 12 bars, or it drifts from the others. The bass
    // rests for two bars and enters on C and G, the second half of bassA, to agree with the pad in
    // bars 3 and 4; then 2 + 2 + 4 + 4 = 12.
    song.tracks = {
        {"pad", warmPad(), joinBars({padA, padA, padC}), 0.7f, 0.0f, 0.0f},
        {"bass", roundBass(), joinBars({{".", "."}, {bassA[2], bassA[3]}, bassA, bassC}), 0.8f,
         0.0f, 0.0f},
        {"arp", pluck(), joinBars({arpA, arpA, arpC}), 0.35f, 0.25f, 0.35f},
        {"bell", bell(), melody, 0.6f, -0.15f, 0.3f},
        {"kick", softKick(), joinBars({{".", "."}, repeatBars(10, {kickBar})}), 0.7f, 0.0f, 0.0f},
        {"snap", snap(), joinBars({repeatBars(4, {"."}), repeatBars(8, {snapBar})}), 0.5f, 0.1f,
         0.2f},
        {"shaker", shaker(), {shakerBar}, 0.5f, -0.2f, 0.0f},
    };
    return song;
}

// ---- "bgm1": battle -----------------------------------------------------------------------

Song battleTheme() {
    // Intro Em Em C D; verse Em C G D twice; lift C D Em Em, C D B B, back into the intro.
    const std::string Em = "E3+B3+E4", C = "C3+G3+E4", G = "G3+B3+D4", D = "D3+F#3+A3",
                      B = "B2+D#3+F#3";
    // Eight notes to a bar: the root, with its octave in third and seventh place and a different
    // last note that leads on. The chord names above serve the stabs and the pad, and these
    // strings must follow the same progression.
    const std::string bEm = "E2 E2 E3 E2 E2 E2 E3 D3", bC = "C2 C2 C3 C2 C2 C2 C3 B2",
                      bG = "G2 G2 G3 G2 G2 G2 G3 D3", bD = "D2 D2 D3 D2 D2 D2 D3 A2",
                      bB = "B1 B1 B2 B1 B1 B1 B2 F#2";
    // One character per step, 16 in all, with hits on 0, 3, 6, 10 and 12. The uneven spacing plays
    // against the kick's steady four.
    const char* stabRhythm = "x..x..x...x.x...";
    // Builds one bar per chord, so the number of chords passed is the number of bars the part
    // fills.
    auto stabs = [&](std::initializer_list<std::string> chords) {
        std::vector<std::string> bars;
        for (const auto& c : chords) bars.push_back(rhythm(stabRhythm, c));
        return bars;
    };
    // Twenty entries: four bars of rest, eight of verse and eight of lift. The D# of the last two
    // bars belongs to the B chord and pulls back to the E minor that opens the loop.
    const std::vector<std::string> melody = {
        ".",
        ".",
        ".",
        ".",
        "B4 - E5 - G5 - F#5 E5",
        "G5 - - - E5 - - -",
        "D5 - G5 - B5 - A5 G5",
        "F#5 - - - A5 - - -",
        "B4 - E5 - G5 - F#5 E5",
        "G5 - - - C6 - B5 -",
        "D6 - B5 - G5 - A5 B5",
        "A5 - - - F#5 - D5 -",
        "E5 - G5 - C6 - G5 -",
        "F#5 - A5 - D6 - A5 -",
        "G5 - - - F#5 - E5 -",
        "B5 - - - - - . .",
        "C6 - B5 - G5 - E5 -",
        "D6 - C6 - A5 - F#5 -",
        "D#6 - - - B5 - F#5 -",
        "D#5 - F#5 - A5 - B5 -",
    };
    const std::string kickBar = "x . . . x . . . x . . . x . . .";
    const std::string snareBar = ". . . . X . . . . . . . X . . .";
    // Starts like the normal bar, then crowds hits onto steps 10, 12, 13, 14 and 15 to lead into
    // the next section.
    const std::string snareFill = ". . . . X . . . . . X . X o X X";
    const std::string hatBar = "o o x o o o x o o o x o o o x o";

    Song song;
    song.bpm = 140;
    song.stepsPerBar = 16;
    // 20 bars * 4 beats * 60 / 140 is about 34.3 s, and three echo steps are about 0.32 s.
    song.bars = 20;  // about 34 s
    song.echoSteps = 3;
    song.echoFeedback = 0.3f;
    // Written-out tracks must total 20 bars. The snare has 4 + 7 + 1 + 7 + 1, which puts its fills
    // in bars 4, 12 and 20, the last bar of each section. The stabs have 2 + 2 + 8 + 8, and the
    // pad rests for 12 bars and plays the 8 of the lift. A change in the chord order has to be
    // made in bass, stabs and pad alike.
    song.tracks = {
        {"kick", kick(), {kickBar}, 1.0f, 0.0f, 0.0f},
        {"snare", snare(),
         joinBars({{".", ".", snareBar, snareFill},
                   repeatBars(7, {snareBar}),
                   {snareFill},
                   repeatBars(7, {snareBar}),
                   {snareFill}}),
         0.7f, 0.05f, 0.1f},
        {"hats", hat(), {hatBar}, 0.35f, 0.25f, 0.0f},
        {"bass",
         drivingBass(),
         {bEm, bEm, bC, bD, bEm, bC, bG, bD, bEm, bC, bG, bD, bC, bD, bEm, bEm, bC, bD, bB, bB},
         0.8f,
         0.0f,
         0.0f},
        {"stabs", stab(),
         joinBars({{".", "."},
                   stabs({C, D}),
                   stabs({Em, C, G, D, Em, C, G, D}),
                   stabs({C, D, Em, Em, C, D, B, B})}),
         0.45f, -0.25f, 0.25f},
        {"lead", lead(), melody, 0.6f, 0.1f, 0.35f},
        {"pad", brightPad(), joinBars({repeatBars(12, {"."}), {C, D, Em, Em, C, D, B, B}}), 0.35f,
         0.0f, 0.0f},
    };
    return song;
}

}  // namespace

const std::vector<std::pair<std::string, Song>>& musicRecipes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::vector<std::pair<std::string, Song>> table = {
        {"bgm", menuTheme()},
        {"bgm1", battleTheme()},
    };
    return table;
}

}  // namespace audio
