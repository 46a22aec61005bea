/*
 * Runs short text scripts through ScriptDriver against a headless Game and checks the printed
 * output, the returned status and the number of frames run. The fixture owns the game and feeds
 * each script in through string streams. Tests of the script language use the built-in command
 * table, while tests of line handling swap in a tiny table whose results are easy to predict. A
 * run's status is kept in the fixture, so it has to be read before the next run replaces it.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

namespace {

Options headlessOptions(const testsupport::TempFolder& folder) {
    Options o;
    o.headless = true;
    o.seed = 1;
    o.saveDir = folder.path().string();
    o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    return o;
}

// A real headless game in a temporary save folder, with scripts run from text.
class ScriptDriverTest : public ::testing::Test {
protected:
    // Relies on folder_ being declared before game_: members are built in declaration order, so
    // the folder exists when its path is read, and it outlives the game on destruction.
    ScriptDriverTest() : game_(headlessOptions(folder_)) {}

    // Builds a new driver for each call but keeps the same game, so frames and game state carry
    // over between calls in one test. A temporary table such as markTable() lives until the call
    // returns.
    std::string run(const std::string& script,
                    const ScriptCommands& table = ScriptCommands::builtIn()) {
        std::istringstream in(script);
        std::ostringstream out;
        status_ = ScriptDriver(table, game_, in, out).run();
        return out.str();
    }

    // A table of test commands: "mark" prints "ran"; "fail" throws a library-style exception.
    static ScriptCommands markTable() {
        ScriptCommands t;
        // The output is set without a line end; the driver adds it, so the tests expect "ran\n".
        t.add("mark", "mark", [](ScriptCall& call) { call.output = "ran"; });
        t.add("fail", "fail", [](ScriptCall&) { throw std::out_of_range("vector index"); });
        t.add("quit", "quit", [](ScriptCall& call) { call.stop = true; });
        return t;
    }

    testsupport::TempFolder folder_;
    Game game_;
    // Starts at a value that matches neither 0 nor 1, the two results the tests expect.
    int status_ = -1;
};

TEST_F(ScriptDriverTest, BuiltInTableIsTheScriptLanguage) {
    std::vector<std::string> usages;
    for (const ScriptCommand& c : ScriptCommands::builtIn().commands()) usages.push_back(c.usage);
    std::vector<std::string> expected = {"frames N",
                                         "wait S",
                                         "waitgame S",
                                         "click PATH",
                                         "tap X Y",
                                         "drag X1 Y1 X2 Y2 [S]",
                                         "joystick X Y",
                                         "release",
                                         "key NAME",
                                         "focus lost",
                                         "focus gained",
                                         "trace events on|off",
                                         "dump",
                                         "dump ui PATH",
                                         "dump enemies",
                                         "screenshot FILE",
                                         "give weapon ID",
                                         "give peijian WEAPONID KIND",
                                         "give part WEAPONID PARTID",
                                         "give exp N",
                                         "give gold N",
                                         "damage N",
                                         "spawn ENEMYID X Y",
                                         "battle",
                                         "quit"};
    // Sorting both lists makes the order of registration irrelevant, while a missing, extra or
    // repeated usage still fails.
    std::sort(usages.begin(), usages.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(usages, expected);
}

TEST_F(ScriptDriverTest, TheLongestMatchingNameWins) {
    const ScriptCommands& table = ScriptCommands::builtIn();
    std::size_t nameWords = 0;
    // Stops the test on null, since the next line dereferences the result. find also sets
    // nameWords to the number of words the name took: 2 for "dump ui", which leaves "StartView" as
    // the argument.
    ASSERT_NE(table.find({"dump", "ui", "StartView"}, nameWords), nullptr);
    EXPECT_EQ(table.find({"dump", "ui", "StartView"}, nameWords)->name, "dump ui");
    EXPECT_EQ(nameWords, 2u);
    EXPECT_EQ(table.find({"dump"}, nameWords)->name, "dump");
    EXPECT_EQ(nameWords, 1u);
    EXPECT_EQ(table.find({"give", "gold", "5"}, nameWords)->name, "give gold");
    // "give" only begins longer names and is no command itself, so there is no match.
    EXPECT_EQ(table.find({"give"}, nameWords), nullptr);
}

struct ErrorCase {
    const char* line;
    const char* error;  // the output line's start
};

TEST_F(ScriptDriverTest, BadLinesSayWhatWouldBeRight) {
    // An error lists the usages that fit what was matched: "dump x" gets all three dump forms, but
    // "dump ui" gets just its own. Texts without a final line end check only the beginning of a
    // long list.
    const ErrorCase cases[] = {
        {"frames", "error: usage: frames N\n"},
        {"frames 1 2", "error: usage: frames N\n"},
        {"dump x", "error: usage: dump | dump ui PATH | dump enemies\n"},
        {"dump ui", "error: usage: dump ui PATH\n"},
        {"give", "error: usage: give weapon ID | give peijian WEAPONID KIND | give part "},
        {"focus away", "error: usage: focus lost | focus gained\n"},
        {"trace events maybe", "error: usage: trace events on|off\n"},
        {"xyz", "error: unknown command 'xyz' (commands: frames, wait, waitgame, "},
    };
    for (const ErrorCase& c : cases) {
        std::string out = run(std::string(c.line) + "\n");
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(out.rfind(c.error, 0), 0u) << c.line << " printed " << out;
        EXPECT_EQ(status_, 1) << c.line;
    }
}

TEST_F(ScriptDriverTest, AnUnknownLongNameIsCutInTheError) {
    std::string out = run(std::string(100'000, 'x') + "\n");
    EXPECT_EQ(out.rfind("error: unknown command '" + std::string(40, 'x') + "...' (commands:", 0),
              0u);
    EXPECT_LT(out.size(), 1000u);
}

TEST_F(ScriptDriverTest, EachLineRunsAfterFailuresUntilQuit) {
    // The comment and blank line print nothing, and the indented "mark" with a carriage return
    // still runs. The failure prints its exception's text and the next mark runs, but the one
    // after quit does not. Quitting leaves the status at 1.
    std::string out = run("# a comment\n\n  mark\r\nfail\nmark\nquit\nmark\n", markTable());
    EXPECT_EQ(out, "ran\nerror: vector index\nran\n");
    EXPECT_EQ(status_, 1);

    EXPECT_EQ(run("mark\nmark", markTable()), "ran\nran\n") << "a last line without its end";
    EXPECT_EQ(status_, 0);
}

TEST_F(ScriptDriverTest, InputPastTheByteLimitIsNotRun) {
    // 1 + 1022 + 1 bytes make 1024. After the 5 bytes of "mark\n", 16384 such lines pass 16 MiB by
    // 5 bytes, so the final mark lies wholly beyond the limit.
    std::string filler = "#" + std::string(1022, '.') + "\n";  // 1 KiB a line
    std::string script = "mark\n";
    while (script.size() <= ScriptDriver::kByteLimit) script += filler;
    script += "mark\n";
    EXPECT_EQ(run(script, markTable()),
              "ran\nerror: the script is longer than 16 MiB; the rest is not run\n");
    EXPECT_EQ(status_, 1);
}

TEST_F(ScriptDriverTest, FramesRunWhatTheNumberSays) {
    // 3 frames plus 60 for one second give 63; "1e3" is refused, adding no frames and setting the
    // status to 1.
    run("frames 3\nwait 1\nframes 1e3\n");
    EXPECT_EQ(game_.engine().frameCount(), 63u);
    EXPECT_EQ(status_, 1);
}

}  // namespace
