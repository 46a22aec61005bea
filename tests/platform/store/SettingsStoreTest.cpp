/*
 * Exercises SettingsStore on real files in a temporary folder. Most tests save through one store
 * or write the file's text by hand, then construct another store on that path and check its
 * values, the folder's entries and the captured log lines. Loading, the start warnings and the
 * moving aside of a bad file are all observed at construction, while the file's contents change at
 * Save. Where start warnings are counted, the LogCapture is therefore declared before the store.
 * Two further processes of the tests' own making stand in for another running game.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using store::SettingsStore;
using Kind = SettingsStore::Kind;

// GoogleTest builds a new fixture object for each TEST_F, so files written by one test are not
// there for the next.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The file does not exist until a test writes it or saves. Starting on the missing file is
    // normal and logs nothing.
    std::string prefs() const { return folder.file("prefs.json"); }

    testsupport::TempFolder folder;
};

TEST_F(SettingsStoreTest, ThreeKindsSurviveARestart) {
    {
        SettingsStore s(prefs());
        s.SetInt("PlayerGold", 250);
        // The lowest int is still in range; one less, -2147483649, is refused in a later test.
        s.SetInt("Lowest", std::numeric_limits<int>::min());
        // 0.1f has no exact binary form and is compared with == below, so the file must carry
        // enough digits to give back the same float.
        s.SetFloat("Volume", 0.1f);
        // Text that looks like JSON has to come back as text, not as a parsed list.
        s.SetString("SettingVolume", "[1,0.5]");
        s.SetString("Name", "火焰 \"quoted\"\n");
        s.SetString("Empty", "");
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s(prefs());
    EXPECT_EQ(s.GetInt("PlayerGold"), 250);
    EXPECT_EQ(s.GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(s.GetString("SettingVolume"), "[1,0.5]");
    EXPECT_EQ(s.GetString("Name"), "火焰 \"quoted\"\n");
    EXPECT_EQ(s.kindOf("Empty"), Kind::String);
    // Keys come back sorted, not in the order they were set: PlayerGold was set first and is
    // listed fourth.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"Empty", "Lowest", "Name", "PlayerGold",
                                                  "SettingVolume", "Volume"}));
}

TEST_F(SettingsStoreTest, ASlotIsReadOnlyAsItsOwnKind) {
    SettingsStore s(prefs());
    s.SetInt("i", 7);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "12");

    // One key and what each getter gives for it. A getter of another kind gives the caller's
    // fallback: -1, -1.f or "fb".
    struct Case {
        const char* key;
        Kind kind;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Nothing is converted between kinds: "s" holds "12", yet GetInt gives -1, and the int 7 is
    // not offered as a float.
    const Case cases[] = {
        {"i", Kind::Int, 7, -1.f, "fb"},
        {"f", Kind::Float, -1, 2.5f, "fb"},
        {"s", Kind::String, -1, -1.f, "12"},
        {"absent", Kind::None, -1, -1.f, "fb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.kindOf(c.key), c.kind);
        EXPECT_EQ(s.HasKey(c.key), c.kind != Kind::None);
        EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(s.GetFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(s.GetString(c.key, "fb"), c.asString);
    }

    // Writing another kind replaces the slot rather than adding a second one.
    s.SetString("i", "now text");
    EXPECT_EQ(s.kindOf("i"), Kind::String);
    // The old 7 must be gone too, so the int getter falls back to -1.
    EXPECT_EQ(s.GetInt("i", -1), -1);
}

TEST_F(SettingsStoreTest, DeletionsReachTheFileOnlyWithSave) {
    {
        SettingsStore s(prefs());
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        ASSERT_TRUE(s.Save());
        // This scope ends with "b" deleted but not saved. The next store still finds it, so
        // destroying a store must not write pending changes.
        s.DeleteKey("b");
        // Deleting an absent key does nothing and is no error.
        s.DeleteKey("never there");
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "c"}));
    }
    {
        SettingsStore s(prefs());
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "b", "c"})) << "not saved yet";
        s.DeleteKey("b");
        ASSERT_TRUE(s.Save());
    }
    {
        SettingsStore s(prefs());
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "c"}));
        s.DeleteAll();
        EXPECT_TRUE(s.keys().empty());
        ASSERT_TRUE(s.Save());
    }
    EXPECT_TRUE(SettingsStore(prefs()).keys().empty());
}

TEST_F(SettingsStoreTest, SaveReplacesTheFileAndLeavesNoTemporary) {
    SettingsStore s(prefs());
    s.SetInt("PlayerGold", 250);
    s.SetString("SettingVolume", "[1,1]");
    ASSERT_TRUE(s.Save());
    // The second save goes over an existing file, a different path from creating the first one.
    s.SetInt("PlayerGold", 300);
    ASSERT_TRUE(s.Save());

    EXPECT_EQ(folder.entries(), std::vector<std::string>{"prefs.json"});
    // Reads the file without the store, to pin the format other versions of the game's data depend
    // on: a slot is an object with one member named after its kind. Comparing the whole object
    // also catches a leftover second member.
    json::Value root = json::parse(folder.read("prefs.json"), "prefs.json");
    EXPECT_EQ(root["version"], 1);
    EXPECT_EQ(root["slots"]["PlayerGold"], json::Value({{"int", 300}}));
    EXPECT_EQ(root["slots"]["SettingVolume"], json::Value({{"string", "[1,1]"}}));
}

// Crashes in the middle of saves left half-written temporaries (the fixed name of older
// builds, one of a killed process); someone planted a link among them. The game that has the
// profile removes them all at start, following no link, and saves as before.
TEST_F(SettingsStoreTest, StaleTemporariesAreRemovedAtStartWithoutFollowingLinks) {
    {
        SettingsStore s(prefs());
        s.SetInt("PlayerGold", 250);
        ASSERT_TRUE(s.Save());
    }
    // Cut off inside a slot, so it could not be loaded if it were mistaken for the profile.
    const std::string half = R"({"version":1,"slots":{"PlayerGold":{"in)";
    folder.write("prefs.json.tmp", half);
    folder.write("prefs.json.tmp-4242-0", half);
    folder.write("victim", "the player's own file");
    std::filesystem::create_symlink(folder.file("victim"), folder.file("prefs.json.tmp-4242-1"));

    testsupport::LogCapture log;
    // Construction alone does the cleaning. The link goes, but its target must be neither deleted
    // nor emptied, which the victim's text shows.
    SettingsStore s(prefs());
    EXPECT_EQ(s.GetInt("PlayerGold"), 250);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"prefs.json", "victim"}));
    EXPECT_EQ(folder.read("victim"), "the player's own file");

    s.SetInt("PlayerGold", 260);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"prefs.json", "victim"}));
    EXPECT_EQ(SettingsStore(prefs()).GetInt("PlayerGold"), 260);
}

// One game per profile: while another process has the folder, a store there reads the progress
// (to show it) and says once that it will not save; it never writes the file, not even to move
// a broken one aside. Once the other game is gone, the folder is free again.
TEST_F(SettingsStoreTest, AnotherGameOnTheProfileIsReadButNeverWritten) {
    // What the file holds, and what a store that may not write should make of it. Broken text
    // gives no gold and a second warning, but stays under its own name.
    struct Case {
        std::string text;
        int gold;
        std::size_t warnings;  // the profile in use; and a broken file, left where it is
    };
    const Case cases[] = {{R"({"version":1,"slots":{"PlayerGold":{"int":250}}})", 250, 1},
                          {"{broken", 0, 2}};
    for (const Case& c : cases) {
        const std::string& text = c.text;
        SCOPED_TRACE(text);
        folder.write("prefs.json", text);
        // The child reports on ready that it holds the profile; the parent tells it on release to
        // let go.
        int ready[2], release[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(release), 0);
        pid_t other = ::fork();
        ASSERT_GE(other, 0);
        // The child opens other.json, not prefs.json, so the hold must cover the whole folder and
        // not just one file.
        if (other == 0) {
            engine::logging::setStderrEnabled(false);
            // Holds the profile as a game does, then waits to be let go.
            SettingsStore theirs(folder.file("other.json"));
            // The read blocks and keeps the child's store alive until the parent writes. Then
            // _exit ends the copied process without running destructors or the remaining tests.
            char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        char byte = 0;
        // Waits until the child has the profile. Without this, our store could start first and
        // take the folder itself.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        {
            testsupport::LogCapture log;
            SettingsStore ours(prefs());
            EXPECT_TRUE(ours.inUseByAnotherGame());
            // Has to be an ASSERT, because the next check indexes the first line.
            ASSERT_EQ(log.lines.size(), c.warnings);
            EXPECT_NE(log.lines[0].text.find("the profile in " + folder.path().string() +
                                             " is in use by another game"),
                      std::string::npos)
                << log.lines[0].text;
            EXPECT_EQ(ours.GetInt("PlayerGold"), c.gold);
            ours.SetInt("PlayerGold", 999);
            // The refused save adds no line, so the count stays at what the start logged.
            EXPECT_FALSE(ours.Save());
            EXPECT_EQ(log.lines.size(), c.warnings) << "said once";
        }
        EXPECT_EQ(folder.read("prefs.json"), text) << "the other game's file was written";
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"prefs.json"});
        // Lets the child go. The waitpid that follows matters: the folder counts as free once the
        // process has ended, not once the byte is sent.
        ASSERT_EQ(::write(release[1], &byte, 1), 1);
        int status = 0;
        ::waitpid(other, &status, 0);
        for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
        // Opens the very name the child had used, now without a rival.
        EXPECT_FALSE(SettingsStore(folder.file("other.json")).inUseByAnotherGame());
    }
}

TEST_F(SettingsStoreTest, SaveCreatesMissingFolders) {
    // Neither "a" nor "b" exists, so the save has to create both levels before it can write.
    const std::string nested = folder.file("a/b/prefs.json");
    SettingsStore s(nested);
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(SettingsStore(nested).GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // part of the warning
    };
    // Every bracket is closed, so this is well-formed JSON and is refused for its depth, not its
    // syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // For a wrong shape the reason is the member's path, such as slots.a for {"int":1.5}. One
    // malformed slot condemns the whole file: in the deep case the good slot "b" is not loaded
    // either. That differs from a number merely out of range, which costs just its own slot.
    const Case cases[] = {
        {"not json", "{\"version\":1,", "prefs.json:1:"},
        {"nested 100,000 deep",
         R"({"version":1,"slots":{"a":{"string":)" + deep + R"(},"b":{"int":1}}})",
         "nested deeper than 1024 levels"},
        {"a number too large for a double", R"({"version":1,"slots":{"a":{"float":1e400}}})",
         "number overflow"},
        {"a huge key of the wrong form",
         R"({"version":1,"slots":{")" + std::string(1 << 20, 'k') + R"(":5}})", "slots.kkkk"},
        {"empty file", "", "prefs.json:1:"},
        {"not an object", "[1,2]", "expected an object"},
        {"no version", R"({"slots":{}})", "version"},
        {"newer version", R"({"version":2,"slots":{}})", "version"},
        {"no slots", R"({"version":1})", "slots"},
        {"slot not an object", R"({"version":1,"slots":{"a":5}})", "slots.a"},
        {"slot with two kinds", R"({"version":1,"slots":{"a":{"int":1,"float":2}}})", "slots.a"},
        {"unknown kind", R"({"version":1,"slots":{"a":{"bool":true}}})", "slots.a"},
        {"kind and value differ", R"({"version":1,"slots":{"a":{"int":"5"}}})", "slots.a"},
        {"fraction in an int slot", R"({"version":1,"slots":{"a":{"int":1.5}}})", "slots.a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the entries counted below come from this case alone.
        testsupport::TempFolder dir;
        const std::string path = dir.file("prefs.json");
        dir.write("prefs.json", c.text);

        testsupport::LogCapture log;
        SettingsStore s(path);
        EXPECT_TRUE(s.keys().empty());

        std::vector<std::string> names = dir.entries();
        // One entry means the file was moved, not copied: prefs.json itself is gone.
        ASSERT_EQ(names.size(), 1u);
        const std::string aside = names[0];
        // rfind with position 0 matches at the start or not at all, so this is a prefix test.
        EXPECT_EQ(aside.rfind("prefs.json.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(dir.read(aside), c.text) << "kept as it was";

        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.contains(path)) << log.lines[0].text;
        EXPECT_TRUE(log.contains(dir.file(aside))) << log.lines[0].text;
        EXPECT_TRUE(log.contains(c.reason)) << log.lines[0].text;
        // The huge key is 1 << 20 = 1,048,576 letters long, yet the warning must still show how it
        // begins. So the path has to be cut short, not left out.
        EXPECT_LT(log.lines[0].text.size(), 600u) << "no value is echoed whole";
    }
}

TEST_F(SettingsStoreTest, CorruptCopiesAreNeverOverwritten) {
    // Two bad starts within the same second must keep both files.
    folder.write("prefs.json", "first");
    // Moves "first" aside, which frees the name for the next bad file.
    SettingsStore first(prefs());
    folder.write("prefs.json", "second");
    SettingsStore second(prefs());
    // The first store is still alive here. Two stores in one process do not count as two games, so
    // this save must succeed.
    ASSERT_TRUE(second.Save());

    std::vector<std::string> names = folder.entries();
    // Two files set aside and the one just saved.
    ASSERT_EQ(names.size(), 3u);
    std::vector<std::string> texts;
    for (const auto& n : names)
        if (n != "prefs.json") texts.push_back(folder.read(n));
    // Sorted because the names set aside need not list in the order they were made.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsStoreTest, AFailedSaveReportsFalseAndKeepsTheValues) {
    folder.write("blocker", "a file where the folder should be");
    // The path runs through a regular file, so no folder can be created there. The store is
    // constructed before the capture starts, which keeps its start warning out of the count below.
    SettingsStore s(folder.file("blocker/prefs.json"));
    s.SetInt("PlayerGold", 250);

    testsupport::LogCapture log;
    EXPECT_FALSE(s.Save());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.contains(folder.file("blocker/prefs.json"))) << log.lines[0].text;
    EXPECT_EQ(s.GetInt("PlayerGold"), 250);
}

TEST_F(SettingsStoreTest, ValuesTheFileCannotHoldAreRefused) {
    SettingsStore s(prefs());
    s.SetFloat("Volume", 1.f);
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, and JSON has no way to write NaN or
    // infinity.
    const std::string badUtf8 = "\xff\xfe";

    EXPECT_THROW(s.SetFloat("Volume", std::nanf("")), engine::Error);
    EXPECT_THROW(s.SetFloat("Volume", std::numeric_limits<float>::infinity()), engine::Error);
    // Aimed at an existing float slot: if the kind were changed before the text was checked,
    // Volume would be lost. The checks below show it still holds 1.
    EXPECT_THROW(s.SetString("Volume", badUtf8), engine::Error);
    EXPECT_THROW(s.SetInt(badUtf8, 1), engine::Error);
    EXPECT_EQ(s.keys(), std::vector<std::string>{"Volume"});
    EXPECT_EQ(s.GetFloat("Volume"), 1.f);
    // Nothing the file cannot hold got into the store, so saving still works.
    EXPECT_TRUE(s.Save());
}

TEST_F(SettingsStoreTest, ANumberOutOfItsSlotsRangeLeavesOnlyThatSlotOut) {
    struct Case {
        const char* slot;
        const char* shown;  // the value as the warning shows it
    };
    // The first two lie one step outside int. The next two exceed a signed 64-bit number: read as
    // one, 18446744073709551615 would wrap to -1 and pass as a valid int. The floats fit a double
    // but not a float, whose largest value is about 3.4e38; 1e400 fits neither and is treated as a
    // broken file in the earlier test.
    const Case cases[] = {
        {R"({"int":2147483648})", "2147483648"},
        {R"({"int":-2147483649})", "-2147483649"},
        {R"({"int":18446744073709551615})", "18446744073709551615"},
        {R"({"int":9223372036854775808})", "9223372036854775808"},
        {R"({"float":1e39})", "1e+39"},
        {R"({"float":-1e39})", "-1e+39"},
        {R"({"float":1e300})", "1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        testsupport::TempFolder dir;
        const std::string path = dir.file("prefs.json");
        // The bad slot comes before the good one, so loading has to carry on past it.
        dir.write("prefs.json", std::string(R"({"version":1,"slots":{"Bad":)") + c.slot +
                                    R"(,"PlayerGold":{"int":250}}})");
        {
            testsupport::LogCapture log;
            SettingsStore s(path);
            EXPECT_EQ(s.keys(), std::vector<std::string>{"PlayerGold"});
            EXPECT_EQ(s.GetInt("PlayerGold"), 250) << "the rest of the progress stays";
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.json"}) << "not moved aside";
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
            EXPECT_TRUE(log.contains("slots.Bad")) << log.lines[0].text;
            EXPECT_TRUE(log.contains(std::string(c.shown) + " is out of range"))
                << log.lines[0].text;
            // Rewrites the file from the slots in memory, which drops "Bad" from disk.
            ASSERT_TRUE(s.Save());
        }
        // What was refused is never written back; the next start is clean.
        testsupport::LogCapture log;
        SettingsStore again(path);
        EXPECT_EQ(again.keys(), std::vector<std::string>{"PlayerGold"});
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(SettingsStoreTest, ManyRefusedSlotsAreCountedNotEachNamed) {
    std::string text = R"({"version":1,"slots":{)";
    // Adding 1000 keeps all keys at four digits, k1000 to k1999, so alphabetical and numerical
    // order agree and k1000 is among those named.
    for (int i = 0; i < 1000; ++i)
        text += "\"k" + std::to_string(1000 + i) + "\":{\"float\":1e39},";
    text += R"("PlayerGold":{"int":250}}})";
    folder.write("prefs.json", text);

    testsupport::LogCapture log;
    SettingsStore s(prefs());
    EXPECT_EQ(s.keys(), std::vector<std::string>{"PlayerGold"});
    // Five slots are named and one line counts the others: 1000 - 5 = 995.
    ASSERT_EQ(log.lines.size(), 6u);
    EXPECT_TRUE(log.contains("slots.k1000: float: 1e+39 is out of range"));
    EXPECT_TRUE(log.contains("995 more slots out of range are left out"));
}

// Something at the file's path that cannot be read, made by make: the store starts empty,
// says why once (reason) and keeps it as it is.
struct Unreadable {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything; the path is all
    // they get.
    void (*make)(const std::string& path);
    const char* reason;
};

// Takes the entry's identity before the store starts and compares it at the end. A failed ASSERT
// returns from this function alone, so a caller's loop goes on to its next case.
void expectKeptAsItIs(const Unreadable& c) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder dir;
    const std::string path = dir.file("prefs.json");
    c.make(path);
    struct stat before {};
    // lstat describes a link itself, where stat would follow it to its target.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    testsupport::LogCapture log;
    SettingsStore s(path);
    EXPECT_TRUE(s.keys().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.contains(path)) << log.lines[0].text;
    EXPECT_TRUE(log.contains(c.reason)) << log.lines[0].text;
    EXPECT_TRUE(log.contains("without saving")) << log.lines[0].text;
    EXPECT_FALSE(s.notSavingReason().empty());

    // The game plays on: values live in memory, saves write nothing and say nothing more.
    s.SetInt("PlayerGold", 250);
    EXPECT_FALSE(s.Save());
    // Not saving is a known state here, not a failed write, so even the throwing variant stays
    // quiet.
    EXPECT_NO_THROW(s.saveOrThrow());
    EXPECT_EQ(s.GetInt("PlayerGold"), 250);
    EXPECT_EQ(log.lines.size(), 1u);

    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    // Renaming a temporary over the path would leave a different inode, and writing in place would
    // most likely change the size.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same entry is still there";
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverOverwritten) {
    namespace fs = std::filesystem;
    // /dev/zero has no end, so the kind of entry must be checked before reading to the end of it.
    std::vector<Unreadable> cases = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "a character device"},
        {"over the size limit",
         [](const std::string& p) {
             // Valid JSON of 24 bytes followed by kMaxFileBytes spaces: it would parse, so size is
             // the sole ground for refusing it.
             std::ofstream(p) << "{\"version\":1,\"slots\":{}}"
                              << std::string(SettingsStore::kMaxFileBytes, ' ');
         },
         "more than the limit"},
    };
    // Root reads files whatever their permission bits, so this case would not fail as expected.
    if (::geteuid() != 0) {
        cases.push_back({"without read permission",
                         [](const std::string& p) {
                             // Written first, then cut down to write permission. The store could
                             // overwrite this file but not read it, and must leave it alone.
                             std::ofstream(p) << R"({"version":1,"slots":{}})";
                             fs::permissions(p, fs::perms::owner_write);
                         },
                         "Permission denied"});
    }
    for (const Unreadable& c : cases) expectKeptAsItIs(c);
}

TEST_F(SettingsStoreTest, AFifoAtItsNameIsNeverOverwritten) {
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here, so such
    // an open would hang the test.
    expectKeptAsItIs({"a FIFO",
                      [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                      "a FIFO"});
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenIsNamedOnceAtStart) {
    folder.write("blocker", "a file where the save folder should be");
    struct Case {
        std::string file;
        int warnings;
    };
    // Missing folders are no problem as long as they can be created. Below "blocker" they cannot,
    // however deep the path goes, because it is a regular file.
    std::vector<Case> cases = {
        {folder.file("blocker/prefs.json"), 1},
        {folder.file("blocker/deeper/prefs.json"), 1},
        {folder.file("new/folders/prefs.json"), 0},  // created by the first save
        {prefs(), 0},
    };
    // Permission bits do not stop root from creating files, so the read-only folder is tried as an
    // ordinary user.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(folder.path() / "readonly");
        std::filesystem::permissions(
            folder.path() / "readonly",
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({folder.file("readonly/prefs.json"), 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::LogCapture log;
        // No save is made in this loop: the warning has to come at the start, before the player
        // has progress to lose.
        SettingsStore s(c.file);
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
            EXPECT_TRUE(log.contains("cannot save in")) << log.lines[0].text;
            EXPECT_TRUE(log.contains("progress will not be kept")) << log.lines[0].text;
        }
    }
}

}  // namespace
