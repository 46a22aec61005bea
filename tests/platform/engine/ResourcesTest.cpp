#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// The folder comes first (a base), so that it exists before the engine is pointed at it.
struct AssetsRoot {
    testsupport::TempFolder root;
};

// An engine whose assets root holds a file, a folder, a FIFO and a link to /dev/zero.
class ResourcesTest : public AssetsRoot, public testsupport::EngineTest {
protected:
    ResourcesTest() : EngineTest(root.path().string()) {
        root.write("table.json", "{}");
        fs::create_directory(root.path() / "folder.json");
        ::mkfifo(root.file("fifo.json").c_str(), 0644);
        fs::create_symlink("/dev/zero", root.path() / "zeros.json");
    }
};

TEST_F(ResourcesTest, WhatIsNotARegularFileIsRefusedWithOneWarning) {
    for (const char* name : {"folder.json", "fifo.json", "zeros.json"}) {
        SCOPED_TRACE(name);
        const std::string path = Resources::fullPath(name);
        EXPECT_THROW(Resources::readFileOrThrow(path), engine::Error);
        testsupport::LogCapture log;
        EXPECT_EQ(Resources::readText(name), std::nullopt);
        EXPECT_FALSE(Resources::exists(name));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find(path), std::string::npos) << log.lines[0].text;
    }
    testsupport::LogCapture log;
    EXPECT_EQ(Resources::readText("missing.json"), std::nullopt);
    EXPECT_FALSE(Resources::exists("missing.json"));
    EXPECT_EQ(Resources::readText("table.json"), "{}");
    EXPECT_TRUE(Resources::exists("table.json"));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is not worth a warning";
}

}  // namespace
