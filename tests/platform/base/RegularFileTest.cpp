/*
 * Checks which paths RegularFile::read() accepts and how it words its refusals. The fixture fills
 * a temporary folder with files, links, a folder and a FIFO, and outcome() turns the three
 * possible results of a read (bytes, nothing, exception) into one string that a table can compare.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/RegularFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::RegularFile;

// What reading the path gives: the bytes, "<none>" or "error: ..." with the message.
std::string outcome(const std::string& path, std::size_t maxBytes = RegularFile::kMaxBytes) {
    try {
        std::optional<std::string> data = RegularFile::read(path, maxBytes);
        return data ? *data : "<none>";
    } catch (const engine::Error& e) {
        return std::string("error: ") + e.what();
    }
}

class RegularFileTest : public ::testing::Test {
protected:
    // The FIFO has no writer, so a plain blocking open for reading would hang the test, and the
    // link to /dev/zero has no end. Both must be refused by their type, not by reading them. The
    // target of "dangling" is never created.
    RegularFileTest() {
        dir.write("text", "0123456789");
        dir.write("empty", "");
        fs::create_directory(dir.path() / "folder");
        ::mkfifo(dir.file("fifo").c_str(), 0644);
        fs::create_symlink("/dev/zero", dir.path() / "zeros");
        fs::create_symlink(dir.path() / "text", dir.path() / "link");
        fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    }
    testsupport::TempFolder dir;
};

TEST_F(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    struct Case {
        const char* name;
        std::size_t limit;
        const char* expected;  // the bytes, "<none>", or the start of an error after the path
    };
    // The limit is inclusive: the ten bytes of "text" pass with 10 and fail with 9. A path that
    // goes through a file, such as "text/below", counts as missing and not as an error.
    const Case cases[] = {
        {"text", RegularFile::kMaxBytes, "0123456789"},
        {"text", 10, "0123456789"},
        {"empty", RegularFile::kMaxBytes, ""},
        {"link", RegularFile::kMaxBytes, "0123456789"},
        {"missing", RegularFile::kMaxBytes, "<none>"},
        {"dangling", RegularFile::kMaxBytes, "<none>"},
        {"text/below", RegularFile::kMaxBytes, "<none>"},
        {"text", 9, "error: : 10 bytes, more than the limit of 9 bytes"},
        {"folder", RegularFile::kMaxBytes, "error: : a folder, not a regular file"},
        {"fifo", RegularFile::kMaxBytes, "error: : a FIFO, not a regular file"},
        {"zeros", RegularFile::kMaxBytes, "error: : a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        std::string got = outcome(path, c.limit);
        std::string want = c.expected;
        // The temporary path is not known when the table is written, so it is inserted here.
        // substr(7) drops "error: " and keeps the rest, so "error: : a folder" becomes "error:
        // cannot read <path>: a folder".
        if (want.starts_with("error: ")) want = "error: cannot read " + path + want.substr(7);
        EXPECT_EQ(got, want);
    }
}

TEST_F(RegularFileTest, AFileThatCannotBeOpenedIsAnErrorNotAMissingFile) {
    // Root can read a file whatever its permission bits say, so the expected failure would not
    // occur.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    dir.write("secret", "x");
    fs::permissions(dir.path() / "secret", fs::perms::none);
    EXPECT_EQ(outcome(dir.file("secret")),
              "error: cannot read " + dir.file("secret") + ": Permission denied");
}

}  // namespace
