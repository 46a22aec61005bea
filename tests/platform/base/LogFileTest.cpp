#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Opens the log at path, writes one line and closes it; expects the one warning that refuses
// it when refusal is given, and nothing else.
void logOneLineTo(const std::string& path, const char* refusal) {
    engine::logging::setStderrEnabled(false);
    testsupport::LogCapture log;
    engine::logging::openFile(path);
    engine::Log("a line");
    engine::logging::openFile("");
    engine::logging::setStderrEnabled(true);
    if (!*refusal) return;
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find(refusal), std::string::npos) << log.lines[0].text;
}

// The log lives in the save folder: what an earlier run wrote stays (lines are appended), and
// whatever else is planted at its name is left alone, with one warning, while the game goes on
// logging to standard error.
TEST(LogFile, IsAppendedToAndNothingPlantedAtItsNameIsWrittenThrough) {
    testsupport::TempFolder dir;
    dir.write("victim", "the player's own file");
    dir.write("earlier.log", "[info] an earlier run\n");
    fs::create_symlink(dir.file("victim"), dir.file("link.log"));
    struct Case {
        const char* name;
        const char* refusal;  // in the warning; "" when the log is written
    };
    const Case cases[] = {{"earlier.log", ""}, {"new.log", ""}, {"link.log", "it is a link"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logOneLineTo(dir.file(c.name), c.refusal);
    }
    EXPECT_EQ(dir.read("earlier.log"), "[info] an earlier run\n[info] a line\n");
    EXPECT_EQ(dir.read("new.log"), "[info] a line\n");
    EXPECT_EQ(dir.read("victim"), "the player's own file");
    EXPECT_TRUE(fs::is_symlink(dir.file("link.log")));
}

// A FIFO at the log's name is neither written into nor waited on (nothing reads it).
TEST(LogFile, AFifoAtItsNameIsLeftAlone) {
    testsupport::TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.log").c_str(), 0600), 0);
    logOneLineTo(dir.file("fifo.log"), "it is not a file");
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo.log")));
}

}  // namespace
