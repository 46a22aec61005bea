#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/base/OutputFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::OutputFile;

// What a writer's own temporaries are called in this process: the n-th name it tries.
std::string temporary(const std::string& path, int n) {
    return OutputFile::temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(n);
}

// Links planted by someone else beside a file the game writes (a recording in /tmp, say): each
// points to a file of the player's that must come out of the write untouched, and the write
// still happens.
TEST(OutputFile, APlantedLinkIsNeverFollowedAndOnlyTheFileItselfChanges) {
    struct Case {
        const char* name;
        std::vector<std::string> linked;  // names of links planted beside "run.replay"
    };
    const Case cases[] = {
        {"the old fixed temporary", {"run.replay.tmp"}},
        {"the temporaries this process tries first", {"#0", "#1", "#2"}},
        {"the file's own name", {"run.replay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir;
        dir.write("victim", "the player's own file");
        const std::string path = dir.file("run.replay");
        std::vector<std::string> planted;
        for (const std::string& name : c.linked) {
            std::string at =
                name[0] == '#' ? temporary(path, std::stoi(name.substr(1))) : dir.file(name);
            fs::create_symlink(dir.file("victim"), at);
            planted.push_back(at);
        }

        OutputFile::write(path, "the recording");

        EXPECT_EQ(dir.read("victim"), "the player's own file");
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(dir.read("run.replay"), "the recording");
        for (const std::string& at : planted) {
            if (at != path) {
                EXPECT_TRUE(fs::is_symlink(at)) << at << " was replaced";
            }
        }
        for (const std::string& name : dir.entries())
            EXPECT_TRUE(name == "victim" || name == "run.replay" || fs::is_symlink(dir.file(name)))
                << name << " was left behind";
    }
}

// Writes bytes to path: refused with a message that names the path and holds error, or (error
// "") written; OutputFile::checkWritable says the same beforehand.
void expectWrite(const std::string& path, const char* error) {
    try {
        OutputFile::write(path, "bytes");
        EXPECT_STREQ(error, "");
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write " + path + ": "), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        EXPECT_NE(*error, '\0') << e.what();
    }
    if (*error) {
        EXPECT_THROW(OutputFile::checkWritable(path), engine::Error) << "checked alike";
    } else {
        EXPECT_NO_THROW(OutputFile::checkWritable(path));
    }
}

TEST(OutputFile, WhatIsNoFileIsRefusedOrWrittenInPlace) {
    testsupport::TempFolder dir;
    fs::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        const char* error;  // in the message; "" when the write goes through
    };
    const Case cases[] = {
        {dir.file("folder"), "it is a folder"},
        {dir.file("missing/run.replay"), "No such file or directory"},
        {"/dev/null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        expectWrite(c.path, c.error);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder"}));
}

// No reader: refused at once, not waited for.
TEST(OutputFile, AFifoNobodyReadsIsRefusedAndNothingHangs) {
    testsupport::TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    expectWrite(dir.file("fifo"), "nothing reads it");
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo")));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo"}));
}

}  // namespace
