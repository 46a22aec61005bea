/*
 * Exercises the text form of a recorded run: InputLog::write turns a log into lines, parse turns
 * them back, and read does so from a path. A log covering many kinds of entry goes through write
 * and parse and must come back equal. The refusal tests append bad lines to a shared valid header,
 * or cut it short, and check where the error points. The last tests cover tolerated blank lines,
 * paths that hold no usable replay, and extreme nesting.
 */
#include "app/InputLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/base/Error.h"
#include "support/TempFolder.h"

namespace {

const std::string kHeader =
    "survivor-replay 1\nseed 7\ndata 0123456789abcdef\nbattle 1\ninvincible 0\n"
    "prefs {\"PlayerGold\":{\"int\":250}}\noutput 1334 750\n";

InputLog sample() {
    InputLog log;
    log.seed = 7;
    log.dataChecksum = "0123456789abcdef";
    log.battle = true;
    log.prefs = "{\"PlayerGold\":{\"int\":250}}";
    log.outputSize = {1334, 750};
    using K = InputLog::Kind;
    // The returned reference points into the vector, and the next add may reallocate it. Finish
    // filling one entry before adding another, as p, k and a below do. Frames must be added in
    // rising order, since the text stores the gap from the entry before.
    auto add = [&](uint64_t frame, K kind) -> InputLog::Entry& {
        InputLog::Entry e;
        e.frame = frame;
        e.kind = kind;
        log.entries.push_back(e);
        return log.entries.back();
    };
    // Needs more digits than default stream formatting prints, so a writer that rounds to six
    // loses bits and fails the round trip.
    add(0, K::FrameStep).value = 0.0123456789f;
    add(3, K::StickMove).point = {0.866025567f, -0.499999762f};
    add(3, K::Touch).point = {667.25f, 370};
    add(90, K::StickRelease);
    InputLog::Entry& p = add(91, K::Pointer);
    p.phase = InputLog::Phase::Move;
    p.id = 3;
    p.point = {12.5f, -4};
    InputLog::Entry& k = add(91, K::Key);
    k.down = true;
    k.text = "Left Shift";
    InputLog::Entry& a = add(95, K::Axis);
    a.id = 1;
    a.value = -0.25f;
    add(95, K::Focus).down = true;
    add(200, K::Command).text = "give weapon 300";
    add(201, K::OutputSize).point = {942, 530};
    // Must not be below the last entry's frame, 201 here; parse refuses a log that ends before its
    // input.
    log.frames = 240;
    log.finalState = "{\"frame\":240}";
    return log;
}

}  // namespace

TEST(InputLogTest, WhatIsWrittenReadsBackTheSame) {
    InputLog log = sample();
    std::string text = log.write();
    InputLog back = InputLog::parse(text, "run.replay");
    // Equal text alone would not notice a field that write leaves out, as it would be absent both
    // times. The comparison by field below catches that.
    EXPECT_EQ(back.write(), text);
    ASSERT_EQ(back.entries.size(), log.entries.size());
    for (std::size_t i = 0; i < log.entries.size(); ++i) {
        const InputLog::Entry& a = log.entries[i];
        const InputLog::Entry& b = back.entries[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        // Floats come back bit for bit: a replay must feed the very same numbers.
        EXPECT_EQ(a.point, b.point) << i;
        EXPECT_EQ(a.value, b.value) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.down, b.down) << i;
        EXPECT_EQ(a.id, b.id) << i;
    }
    EXPECT_EQ(back.seed, 7u);
    EXPECT_TRUE(back.battle);
    EXPECT_EQ(back.frames, 240u);
    EXPECT_EQ(back.finalState, "{\"frame\":240}");
}

TEST(InputLogTest, EntriesAreWrittenAsGapsBetweenFrames) {
    std::string text = sample().write();
    // The sample has entries at frames 3, 3 and 90 after one at 0, so the gaps are 3, 0 and 87.
    // The leading newline ties the match to the start of a line.
    EXPECT_NE(text.find("\n3 s 0.866025567 -0.499999762\n0 t 667.25 370\n87 r\n"),
              std::string::npos)
        << text;
}

// Each broken file is refused with its name, the line and what was expected.
TEST(InputLogTest, BrokenFilesAreRefusedWithTheLineAndTheReason) {
    struct Case {
        const char* name;
        std::string text;
        // The colons on both sides keep ":8:" from matching a line such as 18.
        const char* where;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", ":1:", "empty"},
        {"not a replay", "PNG\n", ":1:", "not a replay file"},
        {"other version", "survivor-replay 9\n", ":1:", "version '9'"},
        {"seed not a number", "survivor-replay 1\nseed -3\n", ":2:", "a seed"},
        {"short checksum", "survivor-replay 1\nseed 1\ndata abc\n", ":3:", "16 hex digits"},
        {"flag not 0 or 1", "survivor-replay 1\nseed 1\ndata 0123456789abcdef\nbattle yes\n",
         ":4:", "0 or 1"},
        {"prefs not JSON", kHeader.substr(0, kHeader.find("prefs")) + "prefs {oops\n",
         ":6:", "not JSON"},
        {"prefs not an object", kHeader.substr(0, kHeader.find("prefs")) + "prefs [1]\n",
         ":6:", "JSON object"},
        {"cut off", kHeader + "0 s 1 0\n", ":8:", "ends before"},
        {"unknown entry", kHeader + "0 z 1\nend 1\nfinal {}\n", ":8:", "unknown entry 'z'"},
        {"stick off the axis", kHeader + "0 s 2 0\nend 1\nfinal {}\n", ":8:", "stick axis"},
        {"nan", kHeader + "0 s nan 0\nend 1\nfinal {}\n", ":8:", "stick axis"},
        {"too many values", kHeader + "0 r 1\nend 1\nfinal {}\n", ":8:", "takes 0 values"},
        {"huge gap", kHeader + "99999999999999999999 r\nend 1\nfinal {}\n", ":8:", "frames since"},
        {"ends before its input", kHeader + "50 r\nend 10\nfinal {}\n",
         ":9:", "ends before its last"},
        {"no final state", kHeader + "end 10\n", ":8:", "final"},
        {"bad pointer phase", kHeader + "0 p hover 0 1 1\nend 1\nfinal {}\n",
         ":8:", "pointer phase"},
        {"focus neither", kHeader + "0 f away\nend 1\nfinal {}\n", ":8:", "f lost"},
        // A replay runs only what a recording writes: no screenshots, traces or frames of its own.
        {"a command that is no state change",
         kHeader + "0 c screenshot /tmp/x.png\nend 1\nfinal {}\n",
         ":8:", "changes the game's state"},
        {"frames as a command", kHeader + "0 c frames 600\nend 1\nfinal {}\n",
         ":8:", "changes the game's state"},
        {"no such command", kHeader + "0 c fly away\nend 1\nfinal {}\n", ":8:", "changes"},
        {"a prefs slot of no kind",
         kHeader.substr(0, kHeader.find("prefs")) + "prefs {\"PlayerGold\":250}\n",
         ":6:", "slot 'PlayerGold'"},
        {"no drawing area", kHeader.substr(0, kHeader.find("output")) + "0 r\n",
         ":7:", "\"output ...\""},
        {"a drawing area of no size", kHeader.substr(0, kHeader.find("output")) + "output 0 750\n",
         ":7:", "width"},
        {"a frame step of a day", kHeader + "0 d 86400\nend 1\nfinal {}\n", ":8:", "frame step"},
    };
    for (const Case& c : cases) {
        try {
            InputLog::parse(c.text, "run.replay");
            // Does not stop the test, so one accepted file still lets the remaining cases run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::Error& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with the file name.
            EXPECT_EQ(what.rfind("run.replay:", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.where), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(InputLogTest, CommentsBlankLinesAndWindowsLineEndsAreAccepted) {
    // Lines of a vertical tab, a form feed or a stray carriage return are blank too (they once
    // reached the reader as a line without words).
    std::string text =
        kHeader + "# a note\n\n   \n\t\n\v\n\f\n\r\r\n \r \n2 r\r\nend 2\r\nfinal {}\r\n";
    InputLog log = InputLog::parse(text, "run.replay");
    ASSERT_EQ(log.entries.size(), 1u);
    // The skipped lines do not count as frames: the gap of 2 still starts from zero.
    EXPECT_EQ(log.entries[0].frame, 2u);
    EXPECT_EQ(log.finalState, "{}");
}

// What lies at the path instead of a replay file: refused with its name, never read forever.
TEST(InputLogTest, ANonFileOrAHugeFileIsRefusedByName) {
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a-folder");
    // Opening a fifo for reading normally blocks until a writer appears, and none does here, so a
    // reader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(folder.file("a-fifo").c_str(), 0600), 0);
    {
        std::ofstream big(folder.file("huge.replay"), std::ios::binary);
        big << kHeader;
        // Seeking past the end and writing one byte makes the file two bytes larger than the limit
        // without writing its whole content. The enclosing block closes the stream, so the size is
        // on disk before read looks.
        big.seekp(static_cast<std::streamoff>(InputLog::kMaxFileBytes) + 1);
        big << "x";
    }
    for (const char* name : {"a-folder", "a-fifo", "huge.replay", "missing.replay"}) {
        std::string path = folder.file(name);
        try {
            InputLog::read(path);
            ADD_FAILURE() << name << ": accepted";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(InputLogTest, PrefsNestedTooDeeplyAreRefused) {
    // A parser that recurses for each bracket would go 5000 levels down; the outcome must be an
    // ordinary engine::Error, not an exhausted stack.
    std::string deep(5000, '[');
    std::string text = kHeader.substr(0, kHeader.find("prefs")) + "prefs " + deep + "\n";
    EXPECT_THROW(InputLog::parse(text, "run.replay"), engine::Error);
}
