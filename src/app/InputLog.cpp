/*
 * Writes a recorded run as lines of text, reads such text back with checks, and turns single
 * entries into window input events and back. The text is a fixed run of header lines, then one
 * line for each entry led by its frame gap, then "end" and "final"; the writer and the parser
 * share that order and the entry letters, so a change to one needs the same change in the other.
 * Parsing goes through one line reader that remembers where it is, so a refusal names the file and
 * the line. The first fault throws engine::Error and no partial log comes back.
 */
#include "app/InputLog.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "platform/base/Error.h"
#include "platform/base/RegularFile.h"
#include "platform/json/Json.h"

namespace {

// The first word of the file. The messages in parse spell it out together with the version, so
// they have to follow a change here.
constexpr const char* kMagic = "survivor-replay";
// Design coordinates far off the 1334 x 750 screen are refused.
constexpr float kCoordinateLimit = 100000;

// Nine significant digits give back the same float when read.
std::string number(float v) {
    // The longest results, such as "-1.17549435e-38", take 15 characters, so the buffer has room
    // to spare.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

const char* phaseWord(InputLog::Phase phase) {
    switch (phase) {
        case InputLog::Phase::Down:
            return "down";
        case InputLog::Phase::Move:
            return "move";
        case InputLog::Phase::Up:
            return "up";
    }
    // Reached only by a value outside the three phases. The switch has no default, so a compiler
    // that checks enum switches can point out a phase added without a word.
    return "down";
}

// The words of one line; the rest of the line after `count` words is kept whole as the last.
std::vector<std::string> words(const std::string& line, std::size_t count) {
    // With count 4, "12 k down Left Shift" gives "12", "k", "down" and "Left Shift". Only the
    // space separates here, unlike in split, and spaces at the end of the line stay in the last
    // word when the count is reached.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size() && out.size() < count) {
        while (i < line.size() && line[i] == ' ') ++i;
        // Only spaces were left, so there is no further word. Callers see a short result and check
        // its size.
        if (i >= line.size()) break;
        if (out.size() + 1 == count) {
            out.push_back(line.substr(i));
            break;
        }
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// What separates words, as the stream that splits them sees it.
constexpr const char* kSpaces = " \t\n\v\f\r";

// Takes runs of any white space as one separator. A line that came from LineReader::next gives at
// least one word, because next skips the lines that have none.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Hands out the lines that carry content and keeps the number of the last one read for messages.
// The file name is held by reference, so it must outlive the reader.
class LineReader {
public:
    LineReader(const std::string& text, const std::string& file) : in_(text), file_(file) {}

    // Skipped lines are counted too, so the number matches what an editor shows. At the end of the
    // text it returns false and the number stays at the last line.
    bool next(std::string& line) {
        while (std::getline(in_, line)) {
            ++number_;
            // A file with CRLF line ends leaves the '\r' on the line; without this it would become
            // part of the values kept whole, such as a key name or a command. The line may be
            // empty after it, which is why the blank test comes before the look at line[0].
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank is what the words are split by: a line of only a vertical tab, a form feed
            // or a stray carriage return has no words either.
            if (line.find_first_not_of(kSpaces) == std::string::npos || line[0] == '#') continue;
            return true;
        }
        return false;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw engine::Error(file_ + ":" + std::to_string(number_ > 0 ? number_ : 1) + ": " + what);
    }

    // The word `what` completes the message "expected ..., found ...", so it is a noun phrase,
    // with the range where that helps.
    uint64_t whole(const std::string& text, uint64_t max, const char* what) const {
        if (auto v = parseWholeNumber(text, 0, max)) return *v;
        fail(std::string("expected ") + what + ", found " + quoteCut(text));
    }

    // The range is checked on the double, before the value is narrowed to float.
    float decimal(const std::string& text, double min, double max, const char* what) const {
        if (auto v = parseDecimal(text, min, max)) return static_cast<float>(*v);
        fail(std::string("expected ") + what + ", found " + quoteCut(text));
    }

    // "NAME VALUE" with NAME as expected; the value as text.
    std::string header(const char* name) {
        std::string line;
        if (!next(line)) fail(std::string("expected the line \"") + name + " ...\", the file ends");
        // Two words at most, so a value with spaces in it, such as the JSON of the prefs, comes
        // back in one piece.
        std::vector<std::string> w = words(line, 2);
        // Headers are matched by position, not looked up: one that is missing or out of order
        // fails here at the line found in its place.
        if (w.empty() || w[0] != name)
            fail(std::string("expected the line \"") + name + " ...\", found " + quoteCut(line));
        if (w.size() < 2) fail(std::string("the line \"") + name + "\" has no value");
        return w[1];
    }

private:
    std::istringstream in_;
    const std::string& file_;
    int number_ = 0;
};

// A drawing area of W x H pixels, each from 1 to 100000.
engine::Vec2 sizeIn(const LineReader& r, const std::string& text) {
    // Serves both the "output" header and the "o" entries, so both obey the same range.
    std::vector<std::string> w = split(text);
    if (w.size() != 2) r.fail("expected a size \"W H\" in pixels, found " + quoteCut(text));
    return {r.decimal(w[0], 1, kCoordinateLimit, "a width in pixels from 1 to 100000"),
            r.decimal(w[1], 1, kCoordinateLimit, "a height in pixels from 1 to 100000")};
}

bool flag(LineReader& r, const char* name) {
    std::string v = r.header(name);
    if (v == "0") return false;
    if (v == "1") return true;
    r.fail(std::string(name) + " must be 0 or 1, not " + quoteCut(v));
}

}  // namespace

// The checksum, the prefs, the entry texts and the final state go out unescaped. Each must be free
// of line breaks, and the header values must not be blank, or parse will refuse the result.
std::string InputLog::write() const {
    std::string out;
    out += std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "data " + dataChecksum + "\n";
    out += std::string("battle ") + (battle ? "1" : "0") + "\n";
    out += std::string("invincible ") + (invincible ? "1" : "0") + "\n";
    out += "prefs " + prefs + "\n";
    out += "output " + number(outputSize.x) + " " + number(outputSize.y) + "\n";
    // Frames are written as gaps from the entry before: entries at frames 5, 5 and 12 become 5, 0
    // and 7. The entries must be in frame order, since the subtraction is unsigned and a step back
    // would wrap to a huge gap.
    uint64_t at = 0;
    for (const Entry& e : entries) {
        out += std::to_string(e.frame - at) + " ";
        at = e.frame;
        switch (e.kind) {
            case Kind::FrameStep:
                out += "d " + number(e.value);
                break;
            case Kind::StickMove:
                out += "s " + number(e.point.x) + " " + number(e.point.y);
                break;
            case Kind::StickRelease:
                out += "r";
                break;
            case Kind::Touch:
                out += "t " + number(e.point.x) + " " + number(e.point.y);
                break;
            case Kind::Pointer:
                out += std::string("p ") + phaseWord(e.phase) + " " + std::to_string(e.id) + " " +
                       number(e.point.x) + " " + number(e.point.y);
                break;
            case Kind::Key:
                out += std::string("k ") + (e.down ? "down " : "up ") + e.text;
                break;
            case Kind::Axis:
                out += "a " + std::to_string(e.id) + " " + number(e.value);
                break;
            case Kind::Focus:
                out += std::string("f ") + (e.down ? "lost" : "gained");
                break;
            case Kind::Command:
                out += "c " + e.text;
                break;
            case Kind::OutputSize:
                out += "o " + number(e.point.x) + " " + number(e.point.y);
                break;
        }
        out += "\n";
    }
    // The total count of frames, not a gap. It lies at or after the last entry's frame, or parse
    // refuses the file.
    out += "end " + std::to_string(frames) + "\n";
    out += "final " + finalState + "\n";
    return out;
}

InputLog InputLog::read(const std::string& path) {
    // The size limit goes along with the read. A result of none is reported as a missing file, and
    // the path serves as the file name in the messages of parse.
    std::optional<std::string> text = engine::RegularFile::read(path, kMaxFileBytes);
    if (!text) throw engine::Error(path + ": no such replay file");
    return parse(*text, path);
}

InputLog InputLog::parse(const std::string& text, const std::string& fileName) {
    InputLog log;
    LineReader r(text, fileName);
    std::string line;
    // A text of nothing but blank lines and # lines ends up here as well.
    if (!r.next(line)) r.fail("empty: expected \"survivor-replay 1\"");
    std::vector<std::string> magic = split(line);
    if (magic.size() != 2 || magic[0] != kMagic)
        r.fail("not a replay file: expected \"survivor-replay 1\", found " + quoteCut(line));
    // Compared as text, so "01" is not version 1.
    if (magic[1] != std::to_string(kVersion))
        r.fail("replay format version " + quoteCut(magic[1]) + ", this game reads version " +
               std::to_string(kVersion));
    log.seed = r.whole(r.header("seed"), UINT64_MAX, "a seed (a whole number)");
    log.dataChecksum = r.header("data");
    // Lower-case digits only. The header value may hold spaces, and this test refuses those too.
    if (log.dataChecksum.size() != 16 ||
        log.dataChecksum.find_first_not_of("0123456789abcdef") != std::string::npos)
        r.fail("expected a data checksum of 16 hex digits, found " + quoteCut(log.dataChecksum));
    log.battle = flag(r, "battle");
    log.invincible = flag(r, "invincible");
    log.prefs = r.header("prefs");
    json::Value prefs;
    // The JSON error is thrown again through the reader, so it carries the replay file's name and
    // line with the parser's own reason after it.
    try {
        prefs = json::parse(log.prefs, "prefs");
    } catch (const std::exception& e) {
        r.fail(std::string("the prefs are not JSON: ") + e.what());
    }
    if (!prefs.is_object()) r.fail("the prefs must be a JSON object of slots");
    // Each slot as the store's file holds it: {"int": N}, {"float": X} or {"string": "S"}.
    for (const auto& [key, slot] : prefs.items()) {
        // Exactly one member: {"int": 1, "float": 2} is refused although each half would pass
        // alone.
        bool ok = slot.is_object() && slot.size() == 1;
        if (ok && slot.contains("int"))
            ok = slot["int"].is_number_integer() && slot["int"].get<int64_t>() >= INT32_MIN &&
                 slot["int"].get<int64_t>() <= INT32_MAX;
        else if (ok && slot.contains("float"))
            ok = slot["float"].is_number();
        else if (ok && slot.contains("string"))
            ok = slot["string"].is_string();
        else
            ok = false;
        if (!ok)
            r.fail("the prefs slot " + quoteCut(key) +
                   " is not {\"int\": N}, {\"float\": X} or {\"string\": \"S\"}");
    }
    log.outputSize = sizeIn(r, r.header("output"));

    // The frame of the entry before, the running sum of the gaps. It never exceeds kMaxFrames,
    // which the gap check below relies on.
    uint64_t at = 0;
    bool ended = false;
    while (r.next(line)) {
        std::vector<std::string> w = split(line);
        if (w[0] == "end") {
            if (w.size() != 2) r.fail("expected \"end FRAMES\"");
            log.frames = r.whole(w[1], kMaxFrames, "the number of frames played");
            // Equal is allowed: input may fall on the very frame count the run ended with.
            if (log.frames < at) r.fail("the run ends before its last input");
            ended = true;
            break;
        }
        Entry e;
        uint64_t gap = r.whole(w[0], kMaxFrames, "the frames since the entry before");
        // Compared by subtraction, so the sum is never formed before it is known to fit. With `at`
        // 2 below the limit, a gap of 2 passes and a gap of 3 is refused.
        if (gap > kMaxFrames - at)
            r.fail("the entry comes after more than " + std::to_string(kMaxFrames) + " frames");
        at += gap;
        e.frame = at;
        if (w.size() < 2) r.fail("expected an entry after the frame gap");
        const std::string& kind = w[1];
        // n counts all words of the line, the gap and the letter included, and the message takes
        // those two off. "5 p down 0 10" has 5 words where 6 are needed, so it says that "p" takes
        // 4 values and 3 were found.
        auto need = [&](std::size_t n) {
            if (w.size() != n)
                r.fail("the entry \"" + kind + "\" takes " + std::to_string(n - 2) +
                       " values, found " + std::to_string(w.size() - 2));
        };
        if (kind == "d") {
            need(3);
            e.kind = Kind::FrameStep;
            e.value = r.decimal(w[2], 0, kMaxFrameStep, "a frame step in seconds from 0 to 3600");
        } else if (kind == "s") {
            // The same range the script's joystick command accepts.
            need(4);
            e.kind = Kind::StickMove;
            e.point = {r.decimal(w[2], -1, 1, "a stick axis from -1 to 1"),
                       r.decimal(w[3], -1, 1, "a stick axis from -1 to 1")};
        } else if (kind == "r") {
            need(2);
            e.kind = Kind::StickRelease;
        } else if (kind == "t") {
            need(4);
            e.kind = Kind::Touch;
            e.point = {r.decimal(w[2], -kCoordinateLimit, kCoordinateLimit, "a design coordinate"),
                       r.decimal(w[3], -kCoordinateLimit, kCoordinateLimit, "a design coordinate")};
        } else if (kind == "p") {
            need(6);
            e.kind = Kind::Pointer;
            if (w[2] == "down")
                e.phase = Phase::Down;
            else if (w[2] == "move")
                e.phase = Phase::Move;
            else if (w[2] == "up")
                e.phase = Phase::Up;
            else
                r.fail("expected a pointer phase down, move or up, found " + quoteCut(w[2]));
            // The upper limit keeps the value well inside an int.
            e.id = static_cast<int>(r.whole(w[3], 1'000'000, "a pointer id"));
            e.point = {r.decimal(w[4], -kCoordinateLimit, kCoordinateLimit, "a design coordinate"),
                       r.decimal(w[5], -kCoordinateLimit, kCoordinateLimit, "a design coordinate")};
        } else if (kind == "k") {
            // Split again from the whole line, because a key name may have spaces: "3 k down Left
            // Shift" is five words to split but four here.
            std::vector<std::string> rest = words(line, 4);
            if (rest.size() != 4 || (rest[2] != "down" && rest[2] != "up"))
                r.fail("expected \"k down|up NAME\"");
            e.kind = Kind::Key;
            e.down = rest[2] == "down";
            e.text = rest[3];
        } else if (kind == "a") {
            need(4);
            e.kind = Kind::Axis;
            e.id = static_cast<int>(r.whole(w[2], 1, "a stick axis 0 or 1"));
            e.value = r.decimal(w[3], -1, 1, "an axis value from -1 to 1");
        } else if (kind == "f") {
            need(3);
            if (w[2] != "lost" && w[2] != "gained")
                r.fail("expected \"f lost\" or \"f gained\", found " + quoteCut(w[2]));
            e.kind = Kind::Focus;
            // For focus entries `down` means lost. The writer and both event conversions read it
            // the same way.
            e.down = w[2] == "lost";
        } else if (kind == "c") {
            // The command stays whole with its inner spacing, so need, which counts single words,
            // is not used here.
            std::vector<std::string> rest = words(line, 3);
            if (rest.size() != 3) r.fail("expected \"c COMMAND\"");
            // The length is checked before the text is split into a command.
            if (rest[2].size() > kMaxCommandBytes)
                r.fail("a command entry longer than " + std::to_string(kMaxCommandBytes) +
                       " bytes");
            e.kind = Kind::Command;
            e.text = rest[2];
            // Only what a recording writes: a replay file must not run screenshots, traces or
            // frames of its own.
            std::vector<std::string> command = ScriptDriver::split(e.text);
            std::size_t nameWords = 0;
            const ScriptCommand* known = ScriptCommands::builtIn().find(command, nameWords);
            if (!known || !known->changesState)
                r.fail("the command entry " + quoteCut(e.text) +
                       " is not a script command that changes the game's state");
        } else if (kind == "o") {
            need(4);
            e.kind = Kind::OutputSize;
            // Joined again so that the size goes through the same check as the header's.
            e.point = sizeIn(r, w[2] + " " + w[3]);
        } else {
            r.fail("unknown entry " + quoteCut(kind) +
                   " (expected d, s, r, t, p, k, a, f, c or o)");
        }
        // Reached only when the whole line passed. Since a gap cannot be negative, the entries
        // stand in frame order, as write requires.
        log.entries.push_back(std::move(e));
    }
    // Tells a loop that stopped at "end" from one that ran out of lines, so a truncated recording
    // is not taken for a shorter run.
    if (!ended) r.fail("the file ends before \"end FRAMES\" (cut off?)");
    log.finalState = r.header("final");
    return log;
}

// Pointer positions are stored in design coordinates through the transform given, so the log does
// not depend on the pixel size of the window. The caller supplies the frame. None means that the
// event is not recorded.
std::optional<InputLog::Entry> InputLog::fromEvent(const input::InputEvent& event, uint64_t frame,
                                                   const ui::Affine& toDesign) {
    using Type = input::InputEvent::Type;
    Entry e;
    e.frame = frame;
    switch (event.type) {
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp:
            e.kind = Kind::Pointer;
            e.phase = event.type == Type::PointerDown   ? Phase::Down
                      : event.type == Type::PointerMove ? Phase::Move
                                                        : Phase::Up;
            e.id = event.pointerId;
            e.point = toDesign.apply(event.position);
            return e;
        case Type::KeyDown:
        case Type::KeyUp:
            e.kind = Kind::Key;
            e.down = event.type == Type::KeyDown;
            e.text = event.key;
            return e;
        case Type::GamepadAxis:
            e.kind = Kind::Axis;
            e.id = event.axis;
            e.value = event.value;
            return e;
        case Type::FocusLost:
        case Type::FocusGained:
            e.kind = Kind::Focus;
            e.down = event.type == Type::FocusLost;
            return e;
        // Closing the window is not part of the log, so it falls through to none.
        case Type::Quit:
            break;
    }
    return std::nullopt;
}

// The reverse of fromEvent for pointer, key, axis and focus entries. `toPixels` must map design
// coordinates to the drawing area in use at that moment for a touch to land on the same spot.
std::optional<input::InputEvent> InputLog::toEvent(const Entry& entry, const ui::Affine& toPixels) {
    using Type = input::InputEvent::Type;
    input::InputEvent event;
    switch (entry.kind) {
        case Kind::Pointer:
            event.type = entry.phase == Phase::Down   ? Type::PointerDown
                         : entry.phase == Phase::Move ? Type::PointerMove
                                                      : Type::PointerUp;
            event.pointerId = entry.id;
            event.position = toPixels.apply(entry.point);
            return event;
        case Kind::Key:
            event.type = entry.down ? Type::KeyDown : Type::KeyUp;
            event.key = entry.text;
            return event;
        case Kind::Axis:
            event.type = Type::GamepadAxis;
            event.axis = entry.id;
            event.value = entry.value;
            return event;
        case Kind::Focus:
            event.type = entry.down ? Type::FocusLost : Type::FocusGained;
            return event;
        // Frame steps, stick moves and releases, touches, commands and output sizes have no window
        // event of their own. The caller gets none and has to apply them another way.
        default:
            return std::nullopt;
    }
}
