// Names from data that become file names may only name files inside the assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"

namespace {

using engine::AssetName;

// Runs tables of bad and good names through AssetName, then checks one full error message, the
// quoting of odd names and the path of each regular file under assets/. A table row pairs a text
// with the reason it is bad, and SCOPED_TRACE prints that reason when an expectation fails. The
// rows of kBadNames must be refused by isPlain, isPath, problem and require alike; the second
// table holds bad paths, for isPath and pathProblem.
struct Bad {
    // A std::string rather than a const char*, so that a row can hold a NUL: the "nul\0byte" row
    // passes its length, 3 + 1 + 4 = 8, or the text would end at "nul".
    std::string text;
    const char* why;
};

// Refused as a name and as a path.
const std::vector<Bad> kBadNames = {
    {"", "empty"},
    {".", "the folder itself"},
    {"..", "the folder above"},
    {"...", "dots only"},
    {".hidden", "a hidden file"},
    {"a..b", "two dots inside"},
    {"../../../etc/passwd", "climbs out"},
    {"..\\..\\secret", "climbs out on a system with backslash separators"},
    {"a\\b", "backslash separator"},
    {"C:secret", "drive letter"},
    {"space name", "space"},
    {"tab\tname", "control character"},
    {"line\nbreak", "a line break would forge a log line"},
    {std::string("nul\0byte", 8), "NUL cuts the name short in C calls"},
    {"%2e%2e", "percent-encoded dots"},
    {"~", "home folder"},
    {"$HOME", "shell variable"},
    {"a*b", "wildcard"},
    {"a?b", "wildcard"},
    {"a:b", "colon"},
    {"\xe7\xab\xa0\xe8\x8a\x82", "CJK letters"},
    {"\xff\xfe", "invalid UTF-8"},
    {std::string(129, 'a'), "longer than 128"},
};

TEST(AssetName, RefusesEveryNameThatCouldLeaveItsFolderOrConfuseAFileSystem) {
    for (const Bad& b : kBadNames) {
        SCOPED_TRACE(b.why);
        EXPECT_FALSE(AssetName::isPlain(b.text));
        EXPECT_FALSE(AssetName::isPath(b.text));
        EXPECT_FALSE(AssetName::problem(b.text).empty());
        EXPECT_THROW(AssetName::require(b.text, "here"), engine::Error);
    }
}

TEST(AssetName, PathsArePlainNamesJoinedBySingleSlashes) {
    for (const char* good :
         {"art/player.svg", "Prefab/Enemy/1001", "Resources/uipk/XZJM.json", "a", "a-b_c.d/e"}) {
        EXPECT_TRUE(AssetName::isPath(good)) << good;
    }
    const Bad badPaths[] = {
        {"/etc/passwd", "absolute"},
        {"a//b", "empty part"},
        {"a/", "trailing separator"},
        {"Prefab/../../secret", "climbs out"},
        {"Prefab/./Enemy", "the folder itself"},
        {"art/.git/config", "hidden folder"},
        {"art\\player.svg", "backslash"},
        {"art/" + std::string(1100, 'a'), "longer than 1024"},
    };
    for (const Bad& b : badPaths) {
        SCOPED_TRACE(b.why);
        EXPECT_FALSE(AssetName::isPath(b.text));
        EXPECT_FALSE(AssetName::pathProblem(b.text).empty());
    }
    EXPECT_FALSE(AssetName::isPlain("art/player.svg")) << "a name holds no separator";
}

TEST(AssetName, MessagesNameThePlaceAndQuoteTheNameShortAndPrintable) {
    // Caught by hand because the whole message is compared; FAIL ends the test if require returns.
    try {
        AssetName::require("../x", "Level.json: #3: Monster");
        FAIL() << "accepted";
    } catch (const engine::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Level.json: #3: Monster: '../x' is not a plain name (letters, digits, '_', "
                  "'-' and '.', not starting with '.', no \"..\", at most 128 characters)");
    }
    EXPECT_EQ(AssetName::quote("a\nb\x01"), "'a\\x0ab\\x01'");
    // The three-byte character fills bytes 59 to 61, so a cut after 59 or 60 bytes would leave
    // part of it; the expected text ends with the 58 letters before it.
    std::string longName = std::string(58, 'a') + "\xe7\xab\xa0" + std::string(500, 'b');
    EXPECT_EQ(AssetName::quote(longName), "'" + std::string(58, 'a') + "...'")
        << "cut before the character that would be split";
}

// Whatever the game ships must pass, or a loader would refuse the shipped game itself. Every
// file under assets/ is named by its path relative to the folder (templates by pool name,
// package pictures by item name, clips and recipes by clip name, art by sprite path).
TEST(AssetName, EveryShippedFileHasAPlainPath) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SURVIVOR_SOURCE_DIR) / "assets";
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        ++files;
        // generic_string joins the parts with '/' on every platform; native backslashes would be
        // refused by isPath.
        std::string relative = fs::relative(e.path(), root).generic_string();
        EXPECT_TRUE(AssetName::isPath(relative)) << AssetName::pathProblem(relative);
    }
    // Without a lower bound the test would also pass on a nearly empty folder, having checked next
    // to nothing.
    EXPECT_GT(files, 300);
}

}  // namespace
