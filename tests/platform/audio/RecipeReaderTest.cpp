/*
 * Checks RecipeReader, which turns JSON text into an EffectRecipe or a Song, or throws an
 * engine::Error. The first tests read texts that set the members and compare the resulting fields,
 * including the defaults of what is left out. The rest feed it broken texts, mostly from tables
 * that pair a text with a part of the message it must cause. Messages follow one pattern: file
 * name, path to the member, what was expected and what was found. The reader is called with a
 * string and a file name used only in messages, so no files are needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/RecipeReader.h"
#include "platform/base/Error.h"

namespace audio {
namespace {

TEST(RecipeReader, EveryMemberOfATonePlacesItsField) {
    // The effect and its first tone both have a gain, 0.5 and 0.8, so reading one into the other
    // would show. The "about" text is accepted but lands in no field checked here.
    EffectRecipe r = RecipeReader::effect(R"({
        "about": "a test", "gain": 0.5,
        "tones": [
          {"wave": "square", "from": 300, "to": 600, "glide": 0.2, "start": 0.1, "length": 0.4,
           "env": {"attack": 0.01, "decay": 0.2, "sustain": 0.3, "release": 0.15},
           "gain": 0.8, "pan": -0.5, "duty": 0.25, "detune": 12, "vibratoHz": 6,
           "vibratoCents": 30, "filter": "bandPass", "cutoff": 900, "cutoffTo": 3000, "q": 2,
           "drive": 1.5, "repeats": 3, "every": 0.05, "repeatGain": 0.7, "repeatPitch": 1.5},
          {"wave": "noise"}
        ]})",
                                          "e.json");
    EXPECT_FLOAT_EQ(r.gain, 0.5f);
    ASSERT_EQ(r.tones.size(), 2u);
    const Tone& t = r.tones[0];
    EXPECT_EQ(t.wave, Wave::Square);
    EXPECT_FLOAT_EQ(t.from, 300);
    EXPECT_FLOAT_EQ(t.to, 600);
    EXPECT_FLOAT_EQ(t.glide, 0.2f);
    EXPECT_FLOAT_EQ(t.start, 0.1f);
    EXPECT_FLOAT_EQ(t.length, 0.4f);
    EXPECT_FLOAT_EQ(t.env.attack, 0.01f);
    EXPECT_FLOAT_EQ(t.env.decay, 0.2f);
    EXPECT_FLOAT_EQ(t.env.sustain, 0.3f);
    EXPECT_FLOAT_EQ(t.env.release, 0.15f);
    EXPECT_FLOAT_EQ(t.gain, 0.8f);
    EXPECT_FLOAT_EQ(t.pan, -0.5f);
    EXPECT_FLOAT_EQ(t.duty, 0.25f);
    EXPECT_FLOAT_EQ(t.detune, 12);
    EXPECT_FLOAT_EQ(t.vibratoHz, 6);
    EXPECT_FLOAT_EQ(t.vibratoCents, 30);
    EXPECT_EQ(t.filter, Filter::Kind::BandPass);
    EXPECT_FLOAT_EQ(t.cutoff, 900);
    EXPECT_FLOAT_EQ(t.cutoffTo, 3000);
    EXPECT_FLOAT_EQ(t.q, 2);
    EXPECT_FLOAT_EQ(t.drive, 1.5f);
    EXPECT_EQ(t.repeats, 3);
    EXPECT_FLOAT_EQ(t.every, 0.05f);
    EXPECT_FLOAT_EQ(t.repeatGain, 0.7f);
    EXPECT_FLOAT_EQ(t.repeatPitch, 1.5f);

    // Members left out keep the synthesiser's defaults.
    const Tone defaults{};
    // Only the wave is given for this tone. The untouched fields are compared exactly, since no
    // number was converted on the way.
    const Tone& n = r.tones[1];
    EXPECT_EQ(n.wave, Wave::Noise);
    EXPECT_EQ(n.from, defaults.from);
    EXPECT_EQ(n.length, defaults.length);
    EXPECT_EQ(n.env.release, defaults.env.release);
    EXPECT_EQ(n.filter, Filter::Kind::None);
}

TEST(RecipeReader, ASongReadsItsTracksInstrumentsAndBars) {
    // "bars" means two things: a whole number of bars at the top, and a list of step strings
    // inside a track. The two need not match, as the song has 4 bars and its tracks list two and
    // one.
    Song s = RecipeReader::song(R"({
        "bpm": 100, "stepsPerBar": 8, "bars": 4, "echoSteps": 2, "echoFeedback": 0.5,
        "gain": 0.6,
        "tracks": [
          {"name": "drums", "gain": 0.9, "pan": 0.2, "echo": 0.1,
           "instrument": {"pitched": false, "layers": [{"wave": "noise", "length": 0.05}]},
           "bars": ["x . x .", "X o . ."]},
          {"instrument": {"legato": 0.5, "layers": [{"wave": "saw"}]}, "bars": ["A4+C5 -"]}
        ]})",
                                "s.json");
    EXPECT_FLOAT_EQ(s.bpm, 100);
    EXPECT_EQ(s.stepsPerBar, 8);
    EXPECT_EQ(s.bars, 4);
    EXPECT_FLOAT_EQ(s.echoSteps, 2);
    EXPECT_FLOAT_EQ(s.echoFeedback, 0.5f);
    EXPECT_FLOAT_EQ(s.gain, 0.6f);
    ASSERT_EQ(s.tracks.size(), 2u);
    const Track& drums = s.tracks[0];
    EXPECT_EQ(drums.name, "drums");
    EXPECT_FLOAT_EQ(drums.gain, 0.9f);
    EXPECT_FLOAT_EQ(drums.pan, 0.2f);
    EXPECT_FLOAT_EQ(drums.echo, 0.1f);
    EXPECT_FALSE(drums.instrument.pitched);
    ASSERT_EQ(drums.instrument.layers.size(), 1u);
    EXPECT_FLOAT_EQ(drums.instrument.layers[0].length, 0.05f);
    // The step strings are kept as written. The reader does not look into them, so a bad note is
    // found only when the song is rendered.
    EXPECT_EQ(drums.bars, (std::vector<std::string>{"x . x .", "X o . ."}));
    // A track without a name is called by its place, so that messages can point at it.
    EXPECT_EQ(s.tracks[1].name, "tracks[1]");
    // Only the drums switch pitch off; an instrument that does not say is pitched.
    EXPECT_TRUE(s.tracks[1].instrument.pitched);
    EXPECT_FLOAT_EQ(s.tracks[1].instrument.legato, 0.5f);
}

// Builds an effect with n equal tones, with a comma before each but the first. tones(33) is one
// more than the 32 that the reader allows.
std::string tones(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"wave": "sine"})";
    return R"({"tones": [)" + list + "]}";
}

TEST(RecipeReader, ABrokenEffectNamesTheFileThePlaceAndWhatWasExpected) {
    // The last two cases limit totals, not single members. A tone that starts at 20 s and lasts 20
    // s ends at 40.05 s, as a tail of 0.05 s follows the length. With 32 repeats there are 33
    // voices of 20.05 s, which makes 661.65 voice-seconds; as "every" is 0 they all sound
    // together, so the effect itself stays under 30 s and only the second limit catches it.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"tones": [)", "fx.json:1:"},
        {R"([1, 2])", "fx.json: expected an object, found a list"},
        {R"({"gain": 0.5})", "fx.json: tones: expected a list of 1 to 32 tones, found nothing"},
        {R"({"tones": []})", "tones: expected a list of 1 to 32 tones, found 0 entries"},
        {tones(33), "tones: expected a list of 1 to 32 tones, found 33 entries"},
        {R"({"tones": {"wave": "sine"}})", "tones: expected a list of 1 to 32 tones, found an"},
        {R"({"tones": [{"wave": "sine"}], "tone": 1})", "fx.json: unknown member \"tone\""},
        {R"({"tones": [{"wave": "sine", "cutof": 300}]})", "tones[0]: unknown member \"cutof\""},
        {R"({"tones": [7]})", "tones[0]: expected an object, found 7"},
        {R"({"tones": [{"wave": "sinus"}]})",
         "tones[0].wave: expected one of sine, square, saw, triangle, noise, found \"sinus\""},
        {R"({"tones": [{"wave": 1}]})", "tones[0].wave: expected one of sine"},
        {R"({"tones": [{"filter": "lowpass"}]})", "tones[0].filter: expected one of none,"},
        {R"({"tones": [{"gain": 1e39}]})",
         "tones[0].gain: expected a number from 0 to 10, found 1e+39"},
        {R"({"tones": [{"length": -0.1}]})", "tones[0].length: expected a number from 0 to 30"},
        {R"({"tones": [{"from": "440"}]})",
         "tones[0].from: expected a number from 0 to 24000, found \"440\""},
        {R"({"tones": [{"cutoff": 0}]})", "tones[0].cutoff: expected a number from 10 to 24000"},
        {R"({"tones": [{"repeats": 2.5}]})",
         "tones[0].repeats: expected a whole number from 0 to 32, found 2.5"},
        {R"({"tones": [{"repeats": 99999999999999999999}]})", "tones[0].repeats: expected"},
        {R"({"tones": [{"env": 0.1}]})", "tones[0].env: expected an object, found 0.1"},
        {R"({"tones": [{"env": {"sustain": 2}}]})",
         "tones[0].env.sustain: expected a number from 0 to 1, found 2"},
        {R"({"tones": [{"env": {"hold": 2}}]})", "tones[0].env: unknown member \"hold\""},
        {R"({"gain": 3, "tones": [{}]})", "fx.json: gain: expected a number from 0 to 1"},
        {R"({"about": 5, "tones": [{}]})", "about: expected a string, found 5"},
        // Each layer may be long; the whole effect may not.
        {R"({"tones": [{"start": 20, "length": 20}]})",
         "fx.json: tones: the effect lasts 40.05 s, expected at most 30"},
        // Short, but so many overlapping voices that rendering would stall the game.
        {R"({"tones": [{"length": 20, "repeats": 32, "every": 0}]})",
         "fx.json: tones: the layers play 661.65 voice-seconds, expected at most 200"},
    };
    // Extreme numbers in the table must be checked before they are narrowed: 1e39 does not fit a
    // float, yet the message still shows it as 1e+39, and the twenty-digit repeat count does not
    // fit a 64-bit integer. A missing list reads "found nothing" and an empty one "found 0
    // entries", so both wordings are tested.
    for (const Case& c : cases) {
        try {
            RecipeReader::effect(c.text, "fx.json");
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const engine::Error& e) {
            // Looks for a part of the message, so a case may leave out the file name or the end of
            // the text.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RecipeReader, ABrokenSongNamesTheFileThePlaceAndWhatWasExpected) {
    // A valid track, so that in the cases built with it the member placed before it is the only
    // fault.
    const std::string track =
        R"({"name": "lead", "instrument": {"layers": [{"wave": "saw"}]}, "bars": ["A4"]})";
    // The loop length follows from tempo and bars: at 20 beats a minute a beat takes 3 s, a bar of
    // four beats 12 s, and 100 bars 1200 s, ten times the limit. Both numbers are allowed on their
    // own. Places in lists count from 0, so the second bar is bars[1].
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"bars": 4})", "song.json: tracks: expected a list of 1 to 32 tracks, found nothing"},
        {R"({"bpm": 0, "tracks": [)" + track + "]}",
         "bpm: expected a number from 20 to 400, found 0"},
        {R"({"stepsPerBar": 0, "tracks": [)" + track + "]}",
         "stepsPerBar: expected a whole number from 1 to 64"},
        {R"({"bars": -1, "tracks": [)" + track + "]}", "bars: expected a whole number from 1"},
        // An echo that does not die away would never end.
        {R"({"echoFeedback": 1, "tracks": [)" + track + "]}",
         "echoFeedback: expected a number from 0 to 0.9, found 1"},
        {R"({"bpm": 20, "bars": 100, "tracks": [)" + track + "]}",
         "song.json: bars: the loop lasts 1200 s, expected at most 120"},
        {R"({"tracks": [{"bars": ["A4"]}]})",
         "tracks[0].instrument: expected an object, found nothing"},
        {R"({"tracks": [{"instrument": {"layers": []}, "bars": ["A4"]}]})",
         "tracks[0].instrument.layers: expected a list of 1 to 32 tones, found 0 entries"},
        {R"({"tracks": [{"instrument": {"layers": [{"wave": "saw", "gain": -2}]}, "bars": ["A4"]}]})",
         "tracks[0].instrument.layers[0].gain: expected a number from 0 to 10, found -2"},
        {R"({"tracks": [{"instrument": {"pitched": "yes", "layers": [{}]}, "bars": ["A4"]}]})",
         "tracks[0].instrument.pitched: expected true or false, found \"yes\""},
        {R"({"tracks": [{"instrument": {"layers": [{}]}, "bars": ["A4", 5]}]})",
         "tracks[0].bars[1]: expected a string of steps, found 5"},
        {R"({"tracks": [{"instrument": {"layers": [{}]}}]})",
         "tracks[0].bars: expected a list of 1 to 256 bars, found nothing"},
        {R"({"tracks": [{"instrument": {"layers": [{}]}, "bars": ["A4"], "volume": 1}]})",
         "tracks[0]: unknown member \"volume\""},
        {R"({"tracks": [)" + track + R"(], "tempo": 120})", "song.json: unknown member \"tempo\""},
    };
    // One text per round, each with its own try block, so a case that fails does not hide those
    // after it.
    for (const Case& c : cases) {
        try {
            RecipeReader::song(c.text, "song.json");
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RecipeReader, MessagesShowOnlyTheStartOfALongValue) {
    const std::string longWave(100000, 'w');
    const std::string longName(100000, 'm');
    // Once the long text is a value and once a member name, since both are quoted in messages. The
    // message must stay under 200 characters and still begin with the file and the place.
    for (const std::string& text : {R"({"tones": [{"wave": ")" + longWave + R"("}]})",
                                    R"({"tones": [{")" + longName + R"(": 1}]})"}) {
        try {
            RecipeReader::effect(text, "fx.json");
            ADD_FAILURE() << "no error";
        } catch (const engine::Error& e) {
            EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
            EXPECT_NE(std::string(e.what()).find("fx.json: tones[0]"), std::string::npos);
        }
    }
}

TEST(RecipeReader, DeepNestingIsRefusedBeforeItIsParsed) {
    // One text nests 100000 levels deep, where 8 are allowed. The accepted text has more brackets
    // than that inside a string, with an escaped quote among them: the depth check must see that
    // this quote does not end the string.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(
        RecipeReader::effect(R"({"about": "[[[[[[[[[[[[\"[[[[", "tones": [{}]})", "fx.json"));
    // The nesting is tried inside a tone and as the whole text. Both must give the depth message
    // with the line number, not a complaint about the member's type.
    for (const std::string& text : {R"({"tones": [{"wave": )" + deep + "}]}", deep}) {
        try {
            RecipeReader::effect(text, "fx.json");
            ADD_FAILURE() << "no error";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find("fx.json:1:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nested deeper than the 8 levels"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(RecipeReader, ANumberBeyondADoubleIsOurErrorNamingTheFile) {
    try {
        // 1e400 is above the largest double, about 1.8e308, so there is no value to check against
        // a range. An exception of another type would pass this catch and fail the test.
        RecipeReader::effect(R"({"tones": [{"from": 1e400}]})", "fx.json");
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        // rfind with position 0 can match only at the very start, so this demands that the message
        // begin with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("fx.json", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace audio
