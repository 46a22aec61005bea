/*
 * Turns recipe text into an EffectRecipe or a Song, or throws an error that names the file and the
 * place. The text first passes a nesting check, then the JSON parser, and then each object is
 * wrapped in a Members, which refuses undeclared names and copies values of the right type and
 * range into a struct already holding its defaults. The place string grows on the way down, as in
 * "tracks[1].instrument.layers[0].env", so a message points at the exact member. Limits on single
 * values come first, and limits on their combined cost follow once the values are known. The steps
 * inside a song's bars are kept as plain strings and are parsed later by the sequencer.
 */
#include "platform/audio/RecipeReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/base/Error.h"
#include "platform/json/Json.h"

namespace audio {
namespace {

using json::Value;

// Limits that keep a mistyped or hostile recipe from taking a phone's memory or minutes of
// rendering; each is far beyond what a real sound needs.
constexpr double kMaxSeconds = 30;              // any time member, and a whole effect
constexpr double kMaxLoopSeconds = 120;         // a whole song
constexpr double kMaxEffectVoiceSeconds = 200;  // tone rendered, summed over layers and retriggers
constexpr double kMaxHz = 24000;
constexpr std::size_t kMaxTones = 32;  // layers of an effect or of an instrument
constexpr std::size_t kMaxTracks = 32;
constexpr std::size_t kMaxBars = 256;
constexpr int kMaxVoices = 32;      // of one effect at once
constexpr int kMaxDepth = 8;        // a song's envelopes sit 7 levels deep
constexpr std::size_t kShown = 32;  // characters of a value a message shows
// Stands for a value that is not a number: it fails every range comparison, so a wrong type and a
// wrong size share one error path.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

std::string number(double d) {
    std::ostringstream out;
    out << d;
    return out.str();
}

// Shortens by bytes without splitting a UTF-8 character. If a two-byte character sits at bytes 31
// and 32 and the limit is 32, byte 32 is a continuation byte, so n steps back to 31 and the
// character is left out whole.
std::string cut(std::string s, std::size_t most = kShown) {
    if (s.size() <= most) return s;
    std::size_t n = most;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole characters
    return s.substr(0, n) + "...";
}

std::string shown(const Value& v) {
    if (v.is_string()) return "\"" + cut(v.get<std::string>()) + "\"";
    if (v.is_number() || v.is_boolean()) return cut(v.dump());
    return v.is_array() ? "a list" : v.is_object() ? "an object" : "null";
}

// One object of a recipe file. Members it does not declare are refused (a misspelt member
// would otherwise be silently ignored); a missing or null member keeps the field's default.
class Members {
public:
    // The names are checked before any member is read, so a misspelling is reported ahead of a bad
    // value elsewhere in the same object.
    Members(const Value& value, std::string place, const std::string& file,
            std::initializer_list<std::string_view> names)
        : value_(value), place_(std::move(place)), file_(file) {
        if (!value_.is_object()) fail(place_, "expected an object, found " + shown(value_));
        for (const auto& [key, member] : value_.items())
            if (std::find(names.begin(), names.end(), key) == names.end())
                fail(place_, "unknown member \"" + cut(key) + "\"");
    }

    // The pointer leads into the parsed document and is valid only as long as that document lives.
    // Null is returned for a missing member and for an explicit JSON null alike, which is how both
    // come to mean "keep the default".
    const Value* find(const char* name) const {
        auto it = value_.find(name);
        return it == value_.end() || it->is_null() ? nullptr : &*it;
    }
    // The top-level object has an empty place, so its members are named "bpm" and not ".bpm".
    std::string at(const std::string& name) const {
        return place_.empty() ? name : place_ + "." + name;
    }
    [[noreturn]] void fail(const std::string& place, const std::string& what) const {
        throw engine::Error(file_ + ": " + (place.empty() ? "" : place + ": ") + what);
    }

    // Both bounds are allowed values. When the member is absent, out is not touched, so the
    // struct's initial value is the default.
    void real(const char* name, float& out, double lo, double hi) const {
        const Value* v = find(name);
        if (!v) return;
        double d = v->is_number() ? v->get<double>() : kNotANumber;
        // Written as a negated "inside the range", since NaN would slip through a test for
        // "outside the range".
        if (!(d >= lo && d <= hi))
            fail(at(name), "expected a number from " + number(lo) + " to " + number(hi) +
                               ", found " + shown(*v));
        out = static_cast<float>(d);
    }
    void whole(const char* name, int& out, int lo, int hi) const {
        const Value* v = find(name);
        if (!v) return;
        double d = v->is_number() ? v->get<double>() : kNotANumber;
        // 4.0 passes as a whole number and 4.5 does not. The range test also ensures that the cast
        // below fits an int.
        if (!(d >= lo && d <= hi) || std::floor(d) != d)
            fail(at(name), "expected a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi) + ", found " + shown(*v));
        out = static_cast<int>(d);
    }
    void flag(const char* name, bool& out) const {
        const Value* v = find(name);
        if (!v) return;
        if (!v->is_boolean()) fail(at(name), "expected true or false, found " + shown(*v));
        out = v->get<bool>();
    }
    void text(const char* name, std::string& out) const {
        const Value* v = find(name);
        if (!v) return;
        if (!v->is_string()) fail(at(name), "expected a string, found " + shown(*v));
        out = v->get<std::string>();
    }
    template <class E>
    void choice(const char* name, E& out,
                std::initializer_list<std::pair<std::string_view, E>> options) const {
        const Value* v = find(name);
        if (!v) return;
        // The accepted words are collected during the search, so by the time nothing has matched
        // the message can list them all.
        std::string list;
        for (const auto& [word, e] : options) {
            if (v->is_string() && v->get<std::string>() == word) {
                out = e;
                return;
            }
            list += (list.empty() ? "" : ", ") + std::string(word);
        }
        fail(at(name), "expected one of " + list + ", found " + shown(*v));
    }
    // A required list of 1 to `most` entries.
    const Value& list(const char* name, std::size_t most, const char* entries) const {
        const Value* v = find(name);
        if (v && v->is_array() && !v->empty() && v->size() <= most) return *v;
        // Missing, wrong length and wrong type are told apart here, because all three end in the
        // same message.
        std::string found = !v              ? std::string("nothing")
                            : v->is_array() ? std::to_string(v->size()) + " entries"
                                            : shown(*v);
        fail(at(name), "expected a list of 1 to " + std::to_string(most) + " " + entries +
                           ", found " + found);
    }
    // Tests presence only; the Members built from the result checks that it is an object.
    const Value& required(const char* name) const {
        const Value* v = find(name);
        if (!v) fail(at(name), "expected an object, found nothing");
        return *v;
    }

private:
    // Value and file name are held by reference, so both must outlive this reader. The place is a
    // copy because callers pass temporaries.
    const Value& value_;
    std::string place_;
    const std::string& file_;
};

std::string entry(const std::string& place, std::size_t i) {
    return place + "[" + std::to_string(i) + "]";
}

// Builds a tone from its defaults, overwriting just the members the file gives.
Tone readTone(const Value& value, const std::string& place, const std::string& file) {
    using K = Filter::Kind;
    Tone t;
    // A member read below must also be in this list; otherwise the constructor refuses any recipe
    // that uses it.
    Members m(value, place, file,
              {"wave",         "from",   "to",         "glide",      "start",  "length",
               "env",          "gain",   "pan",        "duty",       "detune", "vibratoHz",
               "vibratoCents", "filter", "cutoff",     "cutoffTo",   "q",      "drive",
               "repeats",      "every",  "repeatGain", "repeatPitch"});
    m.choice("wave", t.wave,
             {{"sine", Wave::Sine},
              {"square", Wave::Square},
              {"saw", Wave::Saw},
              {"triangle", Wave::Triangle},
              {"noise", Wave::Noise}});
    m.real("from", t.from, 0, kMaxHz);
    m.real("to", t.to, 0, kMaxHz);
    m.real("glide", t.glide, 0, kMaxSeconds);
    m.real("start", t.start, 0, kMaxSeconds);
    m.real("length", t.length, 0, kMaxSeconds);
    // The envelope is optional as a whole and in its parts: giving only "release" leaves the other
    // three at their defaults.
    if (const Value* envelope = m.find("env")) {
        Members env(*envelope, m.at("env"), file, {"attack", "decay", "sustain", "release"});
        env.real("attack", t.env.attack, 0, kMaxSeconds);
        env.real("decay", t.env.decay, 0, kMaxSeconds);
        env.real("sustain", t.env.sustain, 0, 1);
        env.real("release", t.env.release, 0, kMaxSeconds);
    }
    m.real("gain", t.gain, 0, 10);
    m.real("pan", t.pan, -1, 1);
    m.real("duty", t.duty, 0, 1);
    m.real("detune", t.detune, -1200, 1200);
    m.real("vibratoHz", t.vibratoHz, 0, 1000);
    m.real("vibratoCents", t.vibratoCents, -2400, 2400);
    m.choice("filter", t.filter,
             {{"none", K::None},
              {"onePoleLow", K::OnePoleLow},
              {"onePoleHigh", K::OnePoleHigh},
              {"lowPass", K::LowPass},
              {"highPass", K::HighPass},
              {"bandPass", K::BandPass}});
    m.real("cutoff", t.cutoff, 10, kMaxHz);
    m.real("cutoffTo", t.cutoffTo, 0, kMaxHz);
    m.real("q", t.q, 0.1, 40);
    m.real("drive", t.drive, 0, 100);
    m.whole("repeats", t.repeats, 0, 32);
    m.real("every", t.every, 0, kMaxSeconds);
    m.real("repeatGain", t.repeatGain, 0, 10);
    m.real("repeatPitch", t.repeatPitch, 0, 4);
    return t;
}

// Serves both an effect's "tones" and an instrument's "layers"; the member name passed in also
// forms the place, such as "tones[3]".
std::vector<Tone> readTones(const Members& m, const char* name, const std::string& file) {
    const Value& list = m.list(name, kMaxTones, "tones");
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < list.size(); ++i)
        tones.push_back(readTone(list[i], entry(m.at(name), i), file));
    return tones;
}

Track readTrack(const Value& value, const std::string& place, const std::string& file) {
    Track track;
    Members m(value, place, file, {"name", "gain", "pan", "echo", "instrument", "bars"});
    // The place, such as "tracks[1]", is the fallback name, so the sequencer's errors can still
    // tell unnamed tracks apart.
    track.name = place;
    m.text("name", track.name);
    m.real("gain", track.gain, 0, 10);
    m.real("pan", track.pan, -1, 1);
    m.real("echo", track.echo, 0, 1);

    Members inst(m.required("instrument"), m.at("instrument"), file,
                 {"pitched", "legato", "layers"});
    inst.flag("pitched", track.instrument.pitched);
    inst.real("legato", track.instrument.legato, 0, 2);
    track.instrument.layers = readTones(inst, "layers", file);

    // The number of bars here need not equal the song's "bars": the sequencer starts again at the
    // first one when a track has fewer.
    const Value& bars = m.list("bars", kMaxBars, "bars");
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i].is_string())
            m.fail(entry(m.at("bars"), i), "expected a string of steps, found " + shown(bars[i]));
        track.bars.push_back(bars[i].get<std::string>());
    }
    return track;
}

// Recipes are shallow, so deeper text is refused before the parser would recurse into it.
void checkDepth(std::string_view text, const std::string& file) {
    // Counts open brackets without checking that they match. The deepest place in a song is an
    // envelope: root, tracks, track, instrument, layers, layer, env, which makes 7.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside a
            // string do not count towards the depth.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                auto [line, column] = json::lineAndColumn(text, i);
                throw engine::Error(file + ":" + std::to_string(line) + ":" +
                                    std::to_string(column) + ": nested deeper than the " +
                                    std::to_string(kMaxDepth) + " levels a recipe has");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Value parse(std::string_view text, const std::string& file) {
    checkDepth(text, file);
    return json::parse(text, file);
}

// Any failure of the JSON library becomes our error, naming the file.
template <class F>
auto guarded(const std::string& file, F&& read) {
    try {
        return read();
    } catch (const engine::Error&) {
        // Our own errors already name the file, so they pass through unchanged; the handler below
        // would add the name a second time.
        throw;
    } catch (const std::exception& e) {
        // Library messages can quote the input, so they are cut to 128 bytes.
        throw engine::Error(file + ": " + cut(e.what(), 4 * kShown));
    }
}

}  // namespace

EffectRecipe RecipeReader::effect(std::string_view text, const std::string& file) {
    return guarded(file, [&] {
        // The readers below refer into doc, so it has to stay alive until the recipe, which holds
        // its own copies, is complete.
        const Value doc = parse(text, file);
        Members m(doc, "", file, {"about", "gain", "voices", "spacing", "tones"});
        // A free note for whoever edits the recipe: it has to be a string, and is then dropped.
        std::string about;
        m.text("about", about);
        EffectRecipe recipe;
        m.real("gain", recipe.gain, 0, 1);
        m.whole("voices", recipe.voices, 1, kMaxVoices);
        m.real("spacing", recipe.spacing, 0, kMaxSeconds);
        recipe.tones = readTones(m, "tones", file);
        if (recipe.length() > kMaxSeconds)
            m.fail("tones", "the effect lasts " + number(recipe.length()) +
                                " s, expected at most " + number(kMaxSeconds));
        // Counts the tone to be computed, which overlapping layers multiply: twelve layers of 20 s
        // with no release and no repeats make 240 voice-seconds, above the limit of 200. A layer
        // with 3 repeats counts four times.
        double voiceSeconds = 0;
        for (const Tone& t : recipe.tones)
            voiceSeconds += (t.repeats + 1) * (static_cast<double>(t.length) + t.env.release);
        if (voiceSeconds > kMaxEffectVoiceSeconds)
            m.fail("tones", "the layers play " + number(voiceSeconds) +
                                " voice-seconds, expected at most " +
                                number(kMaxEffectVoiceSeconds));
        return recipe;
    });
}

Song RecipeReader::song(std::string_view text, const std::string& file) {
    return guarded(file, [&] {
        const Value doc = parse(text, file);
        Members m(
            doc, "", file,
            {"about", "bpm", "stepsPerBar", "bars", "echoSteps", "echoFeedback", "gain", "tracks"});
        std::string about;
        m.text("about", about);
        Song song;
        m.real("bpm", song.bpm, 20, 400);
        m.whole("stepsPerBar", song.stepsPerBar, 1, 64);
        m.whole("bars", song.bars, 1, static_cast<int>(kMaxBars));
        m.real("echoSteps", song.echoSteps, 0, 64);
        // Below 1, so that the echo's repeats die away.
        m.real("echoFeedback", song.echoFeedback, 0, 0.9);
        m.real("gain", song.gain, 0, 1);
        // This bounds the length only. The cost of the notes depends on the steps in the bars, so
        // SongRendering checks it once they are parsed.
        if (song.lengthSeconds() > kMaxLoopSeconds)
            m.fail("bars", "the loop lasts " + number(song.lengthSeconds()) +
                               " s, expected at most " + number(kMaxLoopSeconds));
        const Value& tracks = m.list("tracks", kMaxTracks, "tracks");
        for (std::size_t i = 0; i < tracks.size(); ++i)
            song.tracks.push_back(readTrack(tracks[i], entry("tracks", i), file));
        return song;
    });
}

}  // namespace audio
