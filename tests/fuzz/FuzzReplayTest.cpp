/*
 * Replays the stored inputs of each fuzz target as parameterized tests, then checks the text image
 * that carries a folder of files in one string. The corpus and regressions files of a target go to
 * its run function as raw bytes, and 0 is the expected result. The image tests cover the round
 * trip from folder to image and back, and the names that splitFolderImage refuses.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FolderImage.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace fuzz {
// Test names and failures show the target's name, not its bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

// A folder that does not exist gives an empty list, so a target needs no regressions folder.
// Sorting fixes the order, which directory_iterator leaves unspecified.
std::vector<fs::path> inputsIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

// Each seed and each input that once broke a reader runs through the target again; a crash
// stops the binary, any other fault is reported with the file's name.
TEST_P(FuzzReplay, CorpusAndRegressionsRunClean) {
    const fuzz::Target& target = GetParam();
    const fs::path root = fs::path(SURVIVOR_SOURCE_DIR) / "fuzz" / target.name;
    const auto corpus = inputsIn(root / "corpus");
    // EXPECT rather than ASSERT, so the regressions still run when the corpus is empty.
    EXPECT_FALSE(corpus.empty()) << root / "corpus"
                                 << " has no seed inputs";
    auto inputs = corpus;
    for (const auto& f : inputsIn(root / "regressions")) inputs.push_back(f);
    for (const fs::path& file : inputs) {
        const std::string bytes = fuzz::readFile(file);
        // Caught per file, so one throwing input does not keep the later ones from running.
        try {
            EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0)
                << file;
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderImage, AFolderReadsBackFromItsImage) {
    testsupport::TempFolder from, to;
    from.write("Weapon.json", "{\"300\": {}}\n");
    from.write("Enemy.json", "{}");  // no final newline: the image adds one
    fuzz::writeFolderImage(fuzz::splitFolderImage(fuzz::makeFolderImage(from.path())), to.path());
    EXPECT_EQ(to.entries(), (std::vector<std::string>{"Enemy.json", "Weapon.json"}));
    EXPECT_EQ(to.read("Weapon.json"), "{\"300\": {}}\n");
    EXPECT_EQ(to.read("Enemy.json"), "{}\n");
}

TEST(FolderImage, NamesThatLeaveTheFolderAreDropped) {
    // Text before the first "--- " line belongs to no entry. The parent path, the nested path, the
    // dot name and the empty last name are dropped; a trailing slash marks a folder and is cut
    // from the name.
    const auto entries = fuzz::splitFolderImage(
        "ignored\n--- ../up.json\n1\n--- a/b.json\n2\n--- .hidden\n3\n--- Level.json/\n4\n"
        "--- Role.json\n5\n--- ");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Level.json");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "Role.json");
    EXPECT_EQ(entries[1].content, "5\n");
}

}  // namespace
